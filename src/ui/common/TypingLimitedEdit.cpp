#include "ui/common/TypingLimitedEdit.h"

#include <algorithm>

namespace vaultrix::ui {

TypingLimitedEdit::TypingLimitedEdit(const QString& text, int typingLimit, QWidget* parent)
    : QLineEdit(parent), m_typingLimit(typingLimit) {
    setStoredText(text);
    // A long text the user shortened may not grow back past the limit.
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& edited) { fitLimitTo(edited.size()); });
}

void TypingLimitedEdit::setStoredText(const QString& text) {
    fitLimitTo(text.size());
    setText(text);
}

void TypingLimitedEdit::fitLimitTo(qsizetype length) {
    setMaxLength(int(std::max<qsizetype>(m_typingLimit, length)));
}

}  // namespace vaultrix::ui
