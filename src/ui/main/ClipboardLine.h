#pragma once

#include <QObject>

#include "platform/Clipboard.h"
#include "storage/AppState.h"
#include "ui/common/RunState.h"

class QLabel;
class QWidget;

namespace vaultrix::ui {

class PictureButton;

// The line at the bottom of the main window: the clipboard's text, the password masked while
// passwords are hidden, and the button that empties the clipboard.
class ClipboardLine : public QObject {
    Q_OBJECT
public:
    // The line and its button go into `client`, the main window's client area.
    ClipboardLine(const storage::AppState& state, const RunState& run,
                  platform::Clipboard& clipboard, QWidget* client);

    // Shows what the clipboard holds now; called once a second.
    void ShowClipboardLine();
    // Empties the clipboard whatever it holds: the user asked for it by hand.
    void clearNow();

private:
    const storage::AppState& m_state;
    const RunState& m_run;
    platform::Clipboard& m_clipboard;
    QLabel* m_Label10 = nullptr;
    PictureButton* m_Pn13 = nullptr;
};

}  // namespace vaultrix::ui
