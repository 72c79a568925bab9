/*
 * Keeps one encrypted log per base of wrong master passwords. WriteAttemptLog reads and decrypts
 * the current log through ReadAttemptLog, appends one line, then encrypts the whole text again
 * with programKeyCrypt and replaces the file atomically. Every function finds the file through
 * attemptLogPath, so each one must get the same state and folder. The text is converted to code
 * page 1251 before encryption and back after decryption.
 */
#include "storage/AttemptLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "storage/AtomicFile.h"
#include "storage/PrivateFolder.h"
#include "storage/ProgramKeyCrypt.h"
#include "storage/TextCodec.h"

namespace vaultrix::storage {

namespace {

// The typed password is not kept, only its length: a wrong password is often
// the right one with a slip, and the log's key is the same in every build.
QString logEntry(QStringView password, const QDateTime& now) {
    const QLocale locale = QLocale::system();
    return QStringLiteral("Дата: ") + locale.toString(now.date(), QLocale::ShortFormat) +
           QStringLiteral("   Время: ") + locale.toString(now.time(), QLocale::ShortFormat) +
           QStringLiteral("   Пароль: ") + QString(password.size(), QLatin1Char('*'));
}

}  // namespace

QString CharCodeSum(const QString& text) {
    quint64 sum = 0;
    // The quint8 cast makes bytes above 127 add 128 to 255 instead of a negative value. For
    // example, "ab" gives 97 + 98 = 195, so the name is "195".
    for (const char byte : toCp1251(text)) sum += quint8(byte);
    return QString::number(sum);
}

QString attemptLogPath(const AppState& state, const QString& stateFolder) {
    return QDir(stateFolder).filePath(CharCodeSum(state.BasePath) + QStringLiteral(".dat"));
}

bool WriteAttemptLog(const AppState& state, const QString& stateFolder, const QDateTime& now) {
    QString text = ReadAttemptLog(state, stateFolder);
    // Entries are separated by CRLF. No separator goes before the first entry, so the log never
    // starts with an empty line.
    if (!text.isEmpty()) text += QStringLiteral("\r\n");
    text += logEntry(state.MasterPassword.view(), now);
    // The folder is only needed when writing; reading a missing log just gives empty text.
    if (!makeOwnFolder(stateFolder)) return false;
    return replaceFileAtomically(attemptLogPath(state, stateFolder),
                                 programKeyCrypt(toCp1251(text), state.ProgramKey))
        .ok;
}

QString ReadAttemptLog(const AppState& state, const QString& stateFolder) {
    QFile file(attemptLogPath(state, stateFolder));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    // A read that fails partway gives an empty log instead of decrypting a cut-off stream.
    if (file.error() != QFileDevice::NoError) return {};
    return fromCp1251(programKeyCrypt(bytes, state.ProgramKey));
}

bool attemptLogExists(const AppState& state, const QString& stateFolder) {
    return QFileInfo::exists(attemptLogPath(state, stateFolder));
}

bool deleteAttemptLog(const AppState& state, const QString& stateFolder) {
    const QString path = attemptLogPath(state, stateFolder);
    // Also true when the file was already gone before the call.
    return QFile::remove(path) || !QFileInfo::exists(path);
}

}  // namespace vaultrix::storage
