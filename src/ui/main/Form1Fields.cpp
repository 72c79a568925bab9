#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolTip>

#include "generator/Gener.h"
#include "ui/common/PictureButton.h"
#include "ui/common/SessionLimits.h"
#include "ui/common/Twips.h"
#include "ui/common/TypingLimitedEdit.h"
#include "ui/common/WindowLook.h"
#include "ui/main/CommentSnippets.h"
#include "ui/main/DragTyping.h"
#include "ui/main/FieldLinks.h"
#include "ui/main/FieldOpening.h"
#include "ui/main/Form1.h"

namespace vaultrix::ui {

namespace {

using storage::Field;
constexpr int kHiddenPasswordLength = 20;
constexpr int kClipboardLineLength = 70;
// The pointer must travel this far sideways before a press on a value becomes a drag.
constexpr int kDragDistanceTwips = 40;
constexpr int kTimerCurMs = 20;
// The account editor opens after the double click that asked for it has been fully handled.
constexpr int kModalTmrMs = 100;
constexpr int kDropCheckMs = 10;
// The click hands the focus to the other program through the X server; it reaches this
// program a moment later, so the first look may still find the main window active.
constexpr int kFocusMoveMs = 300;

const QString kCommentTip = QStringLiteral(
    "Двойной клик для вызова окна быстрого просмотра (Ctrl + DblClick: редактирование)");

QString hiddenPassword() { return QString(kHiddenPasswordLength, u'*'); }

}  // namespace

void Form1::createFieldActions() {
    for (int k = 0; k < 5; ++k) {
        connect(m_ImCopy[k], &PictureButton::released, this, [this, k] { ImCopy_Click(k); });
    }
    connect(m_Text2, &QPlainTextEdit::textChanged, this, &Form1::Text2_Change);
    Text2_Change();

    m_TimerCur = new QTimer(this);
    m_TimerCur->setObjectName(QStringLiteral("TimerCur"));
    m_TimerCur->setSingleShot(true);
    m_TimerCur->setInterval(kTimerCurMs);
    connect(m_TimerCur, &QTimer::timeout, this, &Form1::TimerCur_Timer);

    m_ModalTmr = new QTimer(this);
    m_ModalTmr->setObjectName(QStringLiteral("ModalTmr"));
    m_ModalTmr->setSingleShot(true);
    m_ModalTmr->setInterval(kModalTmrMs);
    connect(m_ModalTmr, &QTimer::timeout, this, &Form1::editCurrentAccount);

    m_men = new QMenu(this);
    m_men->setObjectName(QStringLiteral("men"));
    m_mbuf = m_men->addMenu(QStringLiteral("В буфер обмена"));
    m_mbuf->setObjectName(QStringLiteral("mbuf"));
    m_mbuf->menuAction()->setObjectName(QStringLiteral("mbuf"));
}

// --- Values: copying, classes, opening ---

QString Form1::fieldValue(int k) const {
    // The password label may show asterisks; the record has the password itself.
    if (k == titleIndex(Field::Password) && m_run.CurrentRecord >= 0 &&
        m_run.CurrentRecord < m_state.RecordList.size()) {
        return m_state.RecordList.field(m_run.CurrentRecord, valueIndex(Field::Password));
    }
    return m_Text1[k]->text();
}

void Form1::ImCopy_Click(int k) {
    platform::Clipboard& clipboard = *m_platform.clipboard;
    clipboard.clear();
    const QString value = fieldValue(k);
    if (k != titleIndex(Field::Password)) {
        clipboard.setText(value, platform::ClipboardText::Plain);
        return;
    }
    clipboard.setText(value, platform::ClipboardText::Secret);
    if (m_Text1[k]->text() == hiddenPassword()) m_run.HiddenPasswordInClipboard = value;
}

void Form1::Text1_Change() {
    for (QLabel* value : m_Text1) {
        const LinkClass linkClass = classifyLink(value->text());
        // A label on the text-box ground paints its text with the Text role, not WindowText.
        const QPalette::ColorRole role = value->foregroundRole();
        QPalette colours = value->palette();
        colours.setColor(role, linkColour(linkClass, palette().color(role)));
        value->setPalette(colours);
        SetHandCursor(value, linkClass != LinkClass::Plain);
    }
}

bool Form1::valueMouseEvent(int k, QEvent* event) {
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) Text1_MouseDown(k, mouse);
            return mouse->button() == Qt::LeftButton;
        case QEvent::MouseMove:
            if (mouse->buttons().testFlag(Qt::LeftButton) && !m_dragging &&
                qAbs(mouse->globalPosition().toPoint().x() - m_dragStartX) * kTwipsPerPixel >
                    kDragDistanceTwips) {
                // Where nothing can be typed into another program, the drag does not start and
                // the pointer says why.
                if (!m_platform.syntheticInput->canSynthesize()) {
                    QToolTip::showText(mouse->globalPosition().toPoint(),
                                       kNoTypingIntoOthers.toString(), m_Text1[k]);
                    return true;
                }
                m_dragging = true;
                m_Text1[k]->setCursor(Qt::DragCopyCursor);
            }
            return m_dragging;
        case QEvent::MouseButtonRelease:
            if (mouse->button() == Qt::LeftButton) Text1_MouseUp(k, mouse);
            return mouse->button() == Qt::LeftButton;
        default:
            return false;
    }
}

void Form1::Text1_MouseDown(int k, const QMouseEvent* mouse) {
    m_dragStartX = mouse->globalPosition().toPoint().x();
    m_dragging = false;
    // Ctrl lets the user start a drag on a link without opening it.
    if (mouse->modifiers().testFlag(Qt::ControlModifier)) return;
    openField(m_Text1[k]->text(), m_Text4[k]->text(), m_platform, this, windowTitle());
}

// --- Drag-typing ---

void Form1::Text1_MouseUp(int k, const QMouseEvent* mouse) {
    if (!m_dragging) return;
    m_dragging = false;
    SetHandCursor(m_Text1[k], classifyLink(m_Text1[k]->text()) != LinkClass::Plain);
    const QPoint where = mouse->globalPosition().toPoint();
    // Dropped on the program itself: nothing to type, and no click that would act on it.
    if (QApplication::topLevelAt(where) == this) return;
    m_draggedValue = fieldValue(k);
    m_draggedKind = k == titleIndex(Field::Password) ? platform::ClipboardText::Secret
                                                     : platform::ClipboardText::Plain;
    // The click activates the window under the pointer and puts its input field in focus.
    m_platform.syntheticInput->clickAt(where);
    m_TimerCur->start();
}

void Form1::TimerCur_Timer() {
    for (int waited = 0; waited < kFocusMoveMs && (waited == 0 || isActiveWindow());
         waited += kDropCheckMs) {
        m_platform.syntheticInput->pause(kDropCheckMs);
    }
    if (!isActiveWindow()) {
        pasteIntoActiveField(m_draggedValue, m_draggedKind, *m_platform.clipboard,
                             *m_platform.syntheticInput);
    }
    m_draggedValue.clear();
}

// --- The comment: snippets and embedded files ---

void Form1::Text2_Change() {
    const bool snippet = classifySnippet(m_Text2->toPlainText()) != SnippetKind::None;
    QPalette colours = m_Text2->palette();
    colours.setColor(QPalette::Text, snippet ? linkColour(LinkClass::Program, QColor())
                                             : palette().color(QPalette::Text));
    m_Text2->setPalette(colours);
    SetHandCursor(m_Text2->viewport(), snippet);
    const bool tip = !snippet && m_state.SettingsSlots.flag(storage::Slot::ShowTooltips);
    m_Text2->setToolTip(tip ? kCommentTip : QString());
}

void Form1::Text2_Click() {
    const QString comment = m_Text2->toPlainText();
    if (classifySnippet(comment) == SnippetKind::EmbeddedFile) {
        saveEmbeddedFile(comment, m_Text4[5]->text(), m_state, m_platform, this);
    } else {
        runSnippet(comment, m_platform, this);
    }
}

// --- The template menu and the clipboard line ---

void Form1::showTemplateMenu(QPoint globalPosition) {
    const QList<generator::GeneratorTemplate> templates =
        generator::readTemplates(m_state.SettingsSlots);
    QList<QAction*> entries = m_mbuf->actions();
    m_mbuf->menuAction()->setVisible(!templates.isEmpty());
    if (templates.isEmpty()) return;
    for (qsizetype i = entries.size(); i < templates.size(); ++i) {
        QAction* entry = m_mbuf->addAction(QString());
        entry->setObjectName(QStringLiteral("mShabl(%1)").arg(i));
        connect(entry, &QAction::triggered, this, [this, i] { mShabl_Click(int(i)); });
        entries << entry;
    }
    while (entries.size() > templates.size()) delete entries.takeLast();
    for (qsizetype i = 0; i < templates.size(); ++i) entries[i]->setText(templates[i].name);
    m_men->popup(globalPosition);
}

void Form1::mShabl_Click(int i) {
    const std::optional<generator::GeneratorTemplate> chosen =
        generator::readTemplate(m_state.SettingsSlots, i);
    if (!chosen) return;
    m_platform.clipboard->clear();
    const generator::GenerationResult result =
        generator::GeneratePassword(chosen->settings, m_state.SettingsSlots, QString::number(i));
    m_platform.clipboard->setText(result.password, platform::ClipboardText::Plain);
}

void Form1::ShowClipboardLine() {
    const platform::Clipboard& clipboard = *m_platform.clipboard;
    const QString text = clipboard.hasText() ? clipboard.text() : QString();
    if (!m_state.SettingsSlots.flag(storage::Slot::ShowClipboardLine) || text.isEmpty()) {
        m_Pn13->hide();
        m_Label10->clear();
        return;
    }
    const bool masked = text == m_run.HiddenPasswordInClipboard &&
                        m_state.SettingsSlots.flag(storage::Slot::HidePasswords);
    m_Label10->setText(masked ? hiddenPassword() : text.left(kClipboardLineLength));
    m_Pn13->show();
}

}  // namespace vaultrix::ui
