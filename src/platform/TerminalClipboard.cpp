#include "platform/TerminalClipboard.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSocketNotifier>

// Xlib's macros clash with Qt's names: it comes last.
#include <X11/Xlib.h>

namespace vaultrix::platform {

namespace {

// Qt ends the process when its platform cannot start, so the server is asked first.
bool xServerAnswers() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

// The write end of the pipe the signal handler reports through; one watch at a time.
int g_signalWrite = -1;

void onSignal(int) {
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds the news.
    [[maybe_unused]] const ssize_t written = ::write(g_signalWrite, &byte, 1);
}

}  // namespace

std::unique_ptr<QCoreApplication> makeTerminalApplication(int& argc, char** argv,
                                                          bool wantsClipboard) {
    if (!wantsClipboard || !xServerAnswers()) return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "xcb");
    return std::make_unique<QGuiApplication>(argc, argv);
}

bool hasClipboard() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()); }

struct InterruptWatch::Private {
    int sockets[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction oldInterrupt {};
    struct sigaction oldTerminate {};
};

InterruptWatch::InterruptWatch(std::function<void()> interrupted)
    : m_private(std::make_unique<Private>()) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_private->sockets) != 0) return;
    g_signalWrite = m_private->sockets[0];
    m_private->notifier =
        std::make_unique<QSocketNotifier>(m_private->sockets[1], QSocketNotifier::Read);
    QObject::connect(m_private->notifier.get(), &QSocketNotifier::activated,
                     [interrupted = std::move(interrupted)] { interrupted(); });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &m_private->oldInterrupt);
    sigaction(SIGTERM, &action, &m_private->oldTerminate);
}

InterruptWatch::~InterruptWatch() {
    if (m_private->sockets[0] < 0) return;
    sigaction(SIGINT, &m_private->oldInterrupt, nullptr);
    sigaction(SIGTERM, &m_private->oldTerminate, nullptr);
    g_signalWrite = -1;
    m_private->notifier.reset();
    ::close(m_private->sockets[0]);
    ::close(m_private->sockets[1]);
}

}  // namespace vaultrix::platform
