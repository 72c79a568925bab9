/*
 * Turns the master password into hex text for the next process and back, and builds the restart
 * command line. Both directions run the same programKeyCrypt over CP1251 bytes, keyed by the
 * offering process's id and ProgramKey, so decrypting is the same call as encrypting.
 */
#include "shell/HandOver.h"

#include "crypto/Hex.h"
#include "platform/HandOverChannel.h"
#include "storage/ProgramKeyCrypt.h"
#include "storage/SecretText.h"
#include "storage/TextCodec.h"

namespace vaultrix::shell {

namespace {

// The id comes first in decimal: process 4242 with key "K" gives "4242K".
QString handOverKey(qint64 processId, const QString& programKey) {
    return QString::number(processId) + programKey;
}

}  // namespace

QString handOverText(QStringView masterPassword, qint64 processId, const QString& programKey) {
    QByteArray password = storage::toCp1251(masterPassword);
    const QByteArray secret =
        storage::programKeyCrypt(password, handOverKey(processId, programKey));
    // Clears the plain CP1251 copy once it is encrypted, so only the encrypted bytes outlive the
    // call.
    storage::wipeText(password);
    return QString::fromStdString(
        crypto::HexEncode({secret.constData(), std::size_t(secret.size())}));
}

QString passwordFromHandOver(const QString& text, qint64 processId, const QString& programKey) {
    const std::string bytes = crypto::HexDecode(text.toStdString());
    return storage::fromCp1251(storage::programKeyCrypt(
        QByteArray(bytes.data(), qsizetype(bytes.size())), handOverKey(processId, programKey)));
}

QString TakeOverPassword(const QString& channelName, const QString& programKey) {
    const std::optional<platform::HandOverReceipt> receipt = platform::receiveHandOver(channelName);
    if (!receipt) return {};
    // The receipt's offering process id, not this process's, rebuilds the key the offer was made
    // under.
    return passwordFromHandOver(QString::fromLatin1(receipt->secret), receipt->offeringProcess,
                                programKey);
}

QStringList restartArguments(const QString& basePath, bool startInTray,
                             const QString& handOverChannel) {
    QStringList arguments;
    if (startInTray) arguments << QStringLiteral("-t");
    if (!handOverChannel.isEmpty()) arguments << QStringLiteral("-p2:") + handOverChannel;
    // The base always comes last, after every option.
    arguments << basePath;
    return arguments;
}

}  // namespace vaultrix::shell
