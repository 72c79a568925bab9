/*
 * Builds and runs the account panel: six editable titles, five value labels with copy buttons, and
 * a read-only comment box. A press on a value opens it unless Ctrl is held. A sideways drag past a
 * threshold becomes drag-typing: on release a synthetic click, the single-shot TimerCur and
 * pasteIntoActiveField hand the value to another program. Clicks on the comment run its snippet or
 * save its embedded file. Copies and drags of the password read the record, since its label may
 * show a mask. m_dragStartX, m_dragging and the dragged value are the state shared between the
 * mouse handlers and the timer.
 */
#include "ui/main/FieldsPanel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolTip>

#include "storage/DefaultSettings.h"
#include "ui/common/IndexedName.h"
#include "ui/common/SessionLimits.h"
#include "ui/common/Twips.h"
#include "ui/common/TypingLimitedEdit.h"
#include "ui/common/WindowLook.h"
#include "ui/main/CommentSnippets.h"
#include "ui/main/DragTyping.h"
#include "ui/main/FieldLinks.h"
#include "ui/main/FieldOpening.h"
#include "ui/main/HiddenPassword.h"
#include "ui/main/PlacedButton.h"

namespace vaultrix::ui {

namespace {

using storage::Field;
constexpr int kCopyButtonSize = 20;
constexpr int kTitleTypingLimit = 256;
// The pointer must travel this far sideways before a press on a value becomes a drag.
constexpr int kDragDistanceTwips = 40;
constexpr int kTimerCurMs = 20;
constexpr int kDropCheckMs = 10;
// The click hands the focus to the other program through the X server; it reaches this
// program a moment later, so the first look may still find the main window active.
constexpr int kFocusMoveMs = 300;

const QString kCommentTip = QStringLiteral(
    "Двойной клик для вызова окна быстрого просмотра (Ctrl + DblClick: редактирование)");

}  // namespace

// createControls must run first, because the connections below need the copy buttons and the
// comment box it creates.
FieldsPanel::FieldsPanel(storage::AppState& state, RunState& run, platform::Platform& platform,
                         QWidget* window, QWidget* account)
    : QObject(window), m_state(state), m_run(run), m_platform(platform), m_window(window) {
    createControls(account);
    for (int k = 0; k < 5; ++k) {
        connect(m_ImCopy[k], &PictureButton::released, this, [this, k] { ImCopy_Click(k); });
    }
    connect(m_Text2, &QPlainTextEdit::textChanged, this, &FieldsPanel::Text2_Change);
    // It is called once directly, so the empty comment already has its colour, cursor and tooltip
    // before any text arrives.
    Text2_Change();

    m_TimerCur = new QTimer(this);
    m_TimerCur->setObjectName(QStringLiteral("TimerCur"));
    // The timer is single-shot: each drop starts it once, and TimerCur_Timer does its own waiting.
    m_TimerCur->setSingleShot(true);
    m_TimerCur->setInterval(kTimerCurMs);
    connect(m_TimerCur, &QTimer::timeout, this, &FieldsPanel::TimerCur_Timer);
}

void FieldsPanel::createControls(QWidget* account) {
    // A title missing from the default list comes out empty through QStringList::value.
    const QStringList titles = storage::kDefaultFieldTitles.toString().split(u'|');
    QPalette titlePalette = m_window->palette();
    // The title edits get the window colour as their background, so they look like labels until
    // they are edited.
    titlePalette.setColor(QPalette::Base, titlePalette.color(QPalette::Window));
    for (int k = 0; k < 6; ++k) {
        auto* title = new TypingLimitedEdit(titles.value(k), kTitleTypingLimit, account);
        title->setObjectName(indexed("Text4", k));
        title->setFrame(false);
        title->setAlignment(Qt::AlignCenter);
        title->setPalette(titlePalette);
        title->setToolTip(QStringLiteral("Быстрое редактирование"));
        m_Text4[k] = title;
    }
    for (int k = 0; k < 5; ++k) {
        // Rows are 36 pixels apart: k = 0 puts the title at y 18 and its value at 34, and k = 4
        // puts them at 162 and 178.
        const int top = 18 + 36 * k;
        m_Text4[k]->setGeometry(168, top, 210, 16);
        auto* value = new QLabel(account);
        value->setObjectName(indexed("Text1", k));
        value->setGeometry(168, top + 16, 210, 20);
        value->setTextFormat(Qt::PlainText);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setBackgroundRole(QPalette::Base);
        value->setAutoFillBackground(true);
        m_Text1[k] = value;
        m_ImCopy[k] =
            placedButton(account, indexed("ImCopy", k), QStringLiteral("Копировать"),
                         QRect(382, top + 16, kCopyButtonSize, kCopyButtonSize), Picture::Copy);
    }
    // The sixth title heads the comment box rather than a value.
    m_Text4[5]->setGeometry(8, 202, 396, 16);
    m_Text2 = new QPlainTextEdit(account);
    m_Text2->setObjectName(QStringLiteral("Text2"));
    m_Text2->setGeometry(8, 218, 396, 52);
    m_Text2->setReadOnly(true);
    m_Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// --- Values: copying, classes, opening ---

QString FieldsPanel::fieldValue(int k) const {
    // The password label may show asterisks; the record has the password itself.
    if (k == titleIndex(Field::Password) && m_run.CurrentRecord >= 0 &&
        m_run.CurrentRecord < m_state.RecordList.size()) {
        // The index check covers a CurrentRecord that is negative or past the list; in those cases
        // the label's text is used instead.
        return m_state.RecordList.field(m_run.CurrentRecord, valueIndex(Field::Password));
    }
    return m_Text1[k]->text();
}

void FieldsPanel::ImCopy_Click(int k) {
    platform::Clipboard& clipboard = *m_platform.clipboard;
    const QString value = fieldValue(k);
    if (k != titleIndex(Field::Password)) {
        clipboard.setText(value, platform::ClipboardText::Plain);
        return;
    }
    clipboard.setText(value, platform::ClipboardText::Secret);
    // The password is kept in the run state only when the label shows the mask instead of the
    // password.
    if (m_Text1[k]->text() == hiddenPassword()) m_run.HiddenPasswordInClipboard = value;
}

void FieldsPanel::Text1_Change() {
    for (QLabel* value : m_Text1) {
        const LinkClass linkClass = classifyLink(value->text());
        // A label on the text-box ground paints its text with the Text role, not WindowText.
        const QPalette::ColorRole role = value->foregroundRole();
        QPalette colours = value->palette();
        // For plain text the window's own colour for that role is used, so plain values keep the
        // normal colour.
        colours.setColor(role, linkColour(linkClass, m_window->palette().color(role)));
        value->setPalette(colours);
        // A hand cursor marks every value that a click would open.
        SetHandCursor(value, linkClass != LinkClass::Plain);
    }
}

bool FieldsPanel::valueMouseEvent(int k, QEvent* event) {
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) Text1_MouseDown(k, mouse);
            // Left presses and releases are consumed, so the label does no handling of its own.
            return mouse->button() == Qt::LeftButton;
        case QEvent::MouseMove:
            // Only the horizontal screen distance counts; it is converted to twips and must exceed
            // 40. Once a drag has started, later moves skip this test.
            if (mouse->buttons().testFlag(Qt::LeftButton) && !m_dragging &&
                qAbs(mouse->globalPosition().toPoint().x() - m_dragStartX) * kTwipsPerPixel >
                    kDragDistanceTwips) {
                // Where nothing can be typed into another program, the drag does not start and
                // the pointer says why.
                if (!m_platform.syntheticInput->canSynthesize()) {
                    QToolTip::showText(mouse->globalPosition().toPoint(),
                                       kNoTypingIntoOthers.toString(), m_Text1[k]);
                    // Consuming the move while m_dragging stays false means the release will do
                    // nothing.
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

void FieldsPanel::Text1_MouseDown(int k, const QMouseEvent* mouse) {
    // The start is recorded and any earlier drag state is cleared before the value can open.
    m_dragStartX = mouse->globalPosition().toPoint().x();
    m_dragging = false;
    // Ctrl lets the user start a drag on a link without opening it.
    if (mouse->modifiers().testFlag(Qt::ControlModifier)) return;
    // Without Ctrl the value opens at once on the press, even if the user goes on to drag it.
    openField(m_Text1[k]->text(), m_Text4[k]->text(), m_platform, m_window,
              m_window->windowTitle());
}

// --- Drag-typing ---

void FieldsPanel::Text1_MouseUp(int k, const QMouseEvent* mouse) {
    // A release without a drag ends here, since the press already opened the value.
    if (!m_dragging) return;
    m_dragging = false;
    // The drag cursor gives way to the hand or the arrow that the value's class calls for.
    SetHandCursor(m_Text1[k], classifyLink(m_Text1[k]->text()) != LinkClass::Plain);
    const QPoint where = mouse->globalPosition().toPoint();
    // Dropped on the program itself: nothing to type, and no click that would act on it.
    if (QApplication::topLevelAt(where) == m_window) return;
    // The value and its kind are kept in members because the typing happens later, in
    // TimerCur_Timer.
    m_draggedValue = fieldValue(k);
    m_draggedKind = k == titleIndex(Field::Password) ? platform::ClipboardText::Secret
                                                     : platform::ClipboardText::Plain;
    // The click activates the window under the pointer and puts its input field in focus.
    m_platform.syntheticInput->clickAt(where);
    m_TimerCur->start();
}

void FieldsPanel::TimerCur_Timer() {
    // The first step always pauses. After that the loop waits in 10 ms steps, up to 300 ms, only
    // while this window is still active, so it ends as soon as the focus has left.
    for (int waited = 0; waited < kFocusMoveMs && (waited == 0 || m_window->isActiveWindow());
         waited += kDropCheckMs) {
        m_platform.syntheticInput->pause(kDropCheckMs);
    }
    // If the window is still active after the wait, the click did not reach another program and
    // nothing is typed.
    if (!m_window->isActiveWindow()) {
        pasteIntoActiveField(m_draggedValue, m_draggedKind, *m_platform.clipboard,
                             *m_platform.syntheticInput);
    }
    // The value is cleared whether or not it was typed, so a dragged password is not kept after
    // the drop.
    m_draggedValue.clear();
}

// --- The comment: snippets and embedded files ---

void FieldsPanel::Text2_Change() {
    const bool snippet = classifySnippet(m_Text2->toPlainText()) != SnippetKind::None;
    QPalette colours = m_Text2->palette();
    // Snippet comments take the program colour; the QColor() fallback is never used, because
    // Program always has its own colour.
    colours.setColor(QPalette::Text, snippet ? linkColour(LinkClass::Program, QColor())
                                             : m_window->palette().color(QPalette::Text));
    m_Text2->setPalette(colours);
    SetHandCursor(m_Text2->viewport(), snippet);
    // The tooltip appears only for comments that are not snippets, and only when the settings
    // allow tooltips.
    const bool tip = !snippet && m_state.SettingsSlots.flag(storage::Slot::ShowTooltips);
    m_Text2->setToolTip(tip ? kCommentTip : QString());
}

void FieldsPanel::Text2_Click() {
    const QString comment = m_Text2->toPlainText();
    // The sixth title is proposed as the saved file's name.
    if (classifySnippet(comment) == SnippetKind::EmbeddedFile) {
        saveEmbeddedFile(comment, m_Text4[5]->text(), m_state, m_platform, m_window);
    } else {
        // runSnippet does nothing for a comment that is not a snippet.
        runSnippet(comment, m_platform, m_window);
    }
}

}  // namespace vaultrix::ui
