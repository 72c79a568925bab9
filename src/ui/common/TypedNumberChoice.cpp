/*
 * Event filter on one combo box: digits typed close together join into a number, and the entry
 * whose text equals it is selected.
 */
#include "ui/common/TypedNumberChoice.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace vaultrix::ui {

TypedNumberChoice::TypedNumberChoice(QComboBox* list) : QObject(list), m_list(list) {
    list->installEventFilter(this);
}

bool TypedNumberChoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_list || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only a lone digit, with at most the keypad modifier, is taken; other keys reach the list.
    if (text.size() != 1 || !text.front().isDigit() ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    if (!m_sinceLastDigit.isValid() ||
        m_sinceLastDigit.elapsed() > QApplication::keyboardInputInterval()) {
        m_typed.clear();
    }
    m_sinceLastDigit.start();
    m_typed += text;
    int index = m_list->findText(m_typed, Qt::MatchExactly);
    if (index < 0) {
        // A digit that makes no listed number begins the next number.
        m_typed = text;
        index = m_list->findText(m_typed, Qt::MatchExactly);
    }
    // With no match for either, the selection stays and the key is still swallowed.
    if (index >= 0) m_list->setCurrentIndex(index);
    return true;
}

}  // namespace vaultrix::ui
