#include <QApplication>
#include <cstdio>

#include "crypto/PrivateArguments.h"
#include "crypto/ProcessHardening.h"
#include "platform/Platform.h"
#include "shell/ApplicationSetup.h"
#include "shell/InformationRequest.h"
#include "shell/trayIcon.h"
#include "storage/AppFolder.h"
#include "storage/AppState.h"
#include "storage/PrivateFolder.h"

int main(int argc, char** argv) {
    // Before anything can hold a password.
    vaultrix::crypto::hardenProcess();
    vaultrix::crypto::ignoreFileSizeSignal();
    // Before any Qt object: from here on no other process sees a "-p:" password.
    vaultrix::crypto::PrivateArguments privateArguments(argc, argv);
    if (const auto answer = vaultrix::shell::informationRequest(privateArguments.count(),
                                                                privateArguments.values())) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QApplication application(privateArguments.count(), privateArguments.values());
    // Read once, then the password leaves the copies too.
    QStringList arguments = QApplication::arguments().mid(1);
    privateArguments.wipePasswords();
    // The program lives on after its master password window closes and before its main window
    // opens; it ends through the start-up object, not when a window count reaches zero.
    QApplication::setQuitOnLastWindowClosed(false);
    vaultrix::shell::setUpApplication(application);

    // The bases, backups and logs in the per-user folder are the user's alone; the folder is
    // there before the window that lists it, and before the watch that ends the program when
    // the program's folder goes.
    const QString appFolder = vaultrix::storage::defaultAppFolder();
    if (appFolder.startsWith(vaultrix::storage::userDataFolder()))
        vaultrix::storage::makeOwnFolder(vaultrix::storage::userDataFolder());

    vaultrix::storage::AppState state;
    vaultrix::platform::Platform platform = vaultrix::platform::makeLinuxPlatform();
    vaultrix::shell::trayIcon start(state, platform,
                                    {appFolder, vaultrix::storage::programFileName()});
    if (!start.Form_Load(std::move(arguments))) return 0;
    return QApplication::exec();
}
