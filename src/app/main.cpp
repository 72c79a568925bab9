#include <QApplication>

#include "crypto/ProcessHardening.h"
#include "platform/Platform.h"
#include "shell/trayIcon.h"
#include "storage/AppFolder.h"
#include "storage/AppState.h"
#include "ui/common/Icons.h"

int main(int argc, char** argv) {
    // Before anything can hold a password.
    vaultrix::crypto::hardenProcess();
    QApplication application(argc, argv);
    // Read once, then the password of a "-p:" argument leaves the process's argument memory.
    QStringList arguments = QApplication::arguments().mid(1);
    vaultrix::crypto::wipePasswordArguments(argc, argv);
    // The program lives on after its master password window closes and before its main window
    // opens; it ends through the start-up object, not when a window count reaches zero.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(vaultrix::ui::picture(vaultrix::ui::Picture::Program));

    vaultrix::storage::AppState state;
    vaultrix::platform::Platform platform = vaultrix::platform::makeLinuxPlatform();
    vaultrix::shell::trayIcon start(
        state, platform,
        {vaultrix::storage::defaultAppFolder(), vaultrix::storage::programFileName()});
    if (!start.Form_Load(std::move(arguments))) return 0;
    return QApplication::exec();
}
