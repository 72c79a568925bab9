#include "platform/QtSystemInfo.h"

#include <QApplication>
#include <QCursor>
#include <QPrinterInfo>
#include <QSysInfo>
#include <chrono>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace vaultrix::platform {

qint64 QtSystemInfo::tickCount() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QPoint QtSystemInfo::pointerPosition() const { return QCursor::pos(); }

bool QtSystemInfo::canReadKeyboardState() const { return false; }

std::optional<KeyboardLayout> QtSystemInfo::keyboardLayout() const { return std::nullopt; }

std::optional<LockKeys> QtSystemInfo::lockKeys() const { return std::nullopt; }

bool QtSystemInfo::reportsMinimising() const {
    // Qt names its Wayland plug-ins "wayland", "wayland-egl" and so on.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QString QtSystemInfo::computerName() const { return QSysInfo::machineHostName(); }

QString QtSystemInfo::userName() const {
#ifdef Q_OS_UNIX
    // The account the process runs as, which environment variables may misreport under su.
    if (const passwd* account = getpwuid(geteuid()))
        return QString::fromLocal8Bit(account->pw_name);
#endif
    const QString name = qEnvironmentVariable("USER");
    return name.isEmpty() ? qEnvironmentVariable("USERNAME") : name;
}

QString QtSystemInfo::defaultPrinter() const { return QPrinterInfo::defaultPrinterName(); }

void QtSystemInfo::beep() { QApplication::beep(); }

}  // namespace vaultrix::platform
