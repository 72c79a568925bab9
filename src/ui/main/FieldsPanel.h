#pragma once

#include <QObject>
#include <array>

#include "platform/Platform.h"
#include "storage/AppState.h"
#include "ui/common/RunState.h"

class QEvent;
class QLabel;
class QMouseEvent;
class QPlainTextEdit;
class QTimer;
class QWidget;

namespace vaultrix::ui {

class PictureButton;
class TypingLimitedEdit;

// The fields of the shown account in the main window: six titles, five values with their copy
// buttons and the comment. It copies a value, opens an address, a mail address or a path,
// types a value dragged onto another program into it, and runs the comment's snippet or saves
// its embedded file. What the fields show is the main window's to fill.
class FieldsPanel : public QObject {
    Q_OBJECT
public:
    // The controls go into `account`, the account frame of `window`.
    FieldsPanel(storage::AppState& state, RunState& run, platform::Platform& platform,
                QWidget* window, QWidget* account);

    const std::array<TypingLimitedEdit*, 6>& Text4() const { return m_Text4; }
    const std::array<QLabel*, 5>& Text1() const { return m_Text1; }
    const std::array<PictureButton*, 5>& ImCopy() const { return m_ImCopy; }
    QPlainTextEdit* Text2() const { return m_Text2; }

    // Copies value k to the clipboard: the real password for the password field.
    void ImCopy_Click(int k);
    // Colours each value by what it links to and gives links the hand pointer.
    void Text1_Change();
    // The mouse on value k: opening it on a press, drag-typing it on a drag. True when taken.
    bool valueMouseEvent(int k, QEvent* event);
    // A click on the comment: runs its snippet or saves its embedded file.
    void Text2_Click();

private:
    void createControls(QWidget* account);
    void Text1_MouseDown(int k, const QMouseEvent* mouse);
    void Text1_MouseUp(int k, const QMouseEvent* mouse);
    void TimerCur_Timer();
    // Value k as stored: the password label may show asterisks.
    QString fieldValue(int k) const;
    void Text2_Change();

    storage::AppState& m_state;
    RunState& m_run;
    platform::Platform& m_platform;
    QWidget* m_window;

    std::array<TypingLimitedEdit*, 6> m_Text4{};
    std::array<QLabel*, 5> m_Text1{};
    std::array<PictureButton*, 5> m_ImCopy{};
    QPlainTextEdit* m_Text2 = nullptr;

    // Drag-typing: where the left button went down on a value label, whether the pointer has
    // gone far enough for a drag, and the value waiting for TimerCur to type it.
    int m_dragStartX = 0;
    bool m_dragging = false;
    QString m_draggedValue;
    platform::ClipboardText m_draggedKind = platform::ClipboardText::Plain;
    QTimer* m_TimerCur = nullptr;
};

}  // namespace vaultrix::ui
