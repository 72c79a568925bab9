#pragma once

#include <QCoreApplication>
#include <functional>
#include <memory>

// What the terminal tool needs to own the clipboard without a window: Qt's X11 clipboard
// (also the Wayland desktop's, through XWayland, which passes it on), and a clean end on Ctrl+C.
namespace vaultrix::platform {

// The application for a terminal command: one that can own the clipboard when `wantsClipboard`
// and an X server answers (DISPLAY), else a plain one without it.
std::unique_ptr<QCoreApplication> makeTerminalApplication(int& argc, char** argv,
                                                          bool wantsClipboard);

// Whether the running application can own the clipboard.
bool hasClipboard();

// Calls `interrupted` from the event loop when the process gets SIGINT (Ctrl+C) or SIGTERM,
// instead of ending it there and then; the signals' old handling comes back when it goes.
class InterruptWatch {
public:
    explicit InterruptWatch(std::function<void()> interrupted);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

private:
    struct Private;
    std::unique_ptr<Private> m_private;
};

}  // namespace vaultrix::platform
