#pragma once

#include <QString>
#include <QStringList>

// Passing the master password to the next instance of the program. The password travels
// encrypted under the offering process's id and ProgramKey, over the private channel of
// platform/HandOverChannel.h; the command line carries only the channel's name.
namespace vaultrix::shell {

// HexEncode(RC4Crypt(password, <process id> + ProgramKey)).
QString handOverText(QStringView masterPassword, qint64 processId, const QString& programKey);
// The password back from such a text.
QString passwordFromHandOver(const QString& text, qint64 processId, const QString& programKey);

// The password the previous instance offers under `channelName`, or empty text when there is no
// previous instance or the offer cannot be read. The previous instance ends once it was read.
QString TakeOverPassword(const QString& channelName, const QString& programKey);

// The arguments of a restart on `basePath`: "-t" to start in the notification area, then
// "-p2:<channel>" when a password is handed over, then the base.
QStringList restartArguments(const QString& basePath, bool startInTray,
                             const QString& handOverChannel = {});

}  // namespace vaultrix::shell
