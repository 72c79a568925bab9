#include "storage/RegionalCheck.h"

#include <QTemporaryFile>

#include "crypto/Cp1251.h"
#include "crypto/Kode.h"
#include "storage/GetSettings.h"
#include "storage/TextCodec.h"

namespace vaultrix::storage {
namespace {

constexpr char16_t kSample[] =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZйцукенгшщзхъэждлорпавыфячсмитьбю."
    u"ЮБЬТИМСЧЯФЫВАПРОЛДЖЭЪХЗЩШГНЕКУЦЙ1234567890";

}  // namespace

bool CheckRegionalStandards(const AppState& state) {
    const QString algorithm = state.SettingsSlots.value(Slot::Algorithm);
    const QString marker = state.SettingsSlots.value(Slot::FormatMarker);
    const crypto::CipherContext context{state.MasterPassword.utf16(), utf16View(algorithm),
                                        state.OldFormatFlag, utf16View(marker)};
    const auto cipher = crypto::EncryptText(kSample, context);
    if (!cipher) return true;

    // Through a file, as the converted base will go: a private temporary
    // one, so no file of the user's can be overwritten.
    QTemporaryFile file;
    if (!file.open()) return true;
    const QByteArray bytes(cipher->data(), qsizetype(cipher->size()));
    if (file.write(bytes) != bytes.size() || !file.seek(0)) return true;
    const QByteArray back = file.readAll();
    const auto plain = crypto::DecryptText(back.toStdString(), context);
    return plain && *plain == kSample;
}

OpenResult regionalStandardsFailure() {
    return {
        OpenStatus::RegionalStandards,
        QStringLiteral("The program cannot correctly work with the current regional standards\r\n"
                       "Set as standards and formats - Russian\r\n"
                       "Set Russian language for non-Unicode programs\r\n"
                       "Restart the program"),
        QStringLiteral("Regional standards error"),
        {}};
}

}  // namespace vaultrix::storage
