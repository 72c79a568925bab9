#include "storage/GetSettings.h"

#include <QFile>
#include <QFileInfo>

#include "crypto/Cp1251.h"
#include "crypto/Hex.h"
#include "crypto/Kode.h"
#include "crypto/LargeBuffer.h"
#include "crypto/RC4.h"
#include "crypto/clsBom.h"
#include "storage/AtomicFile.h"
#include "storage/BaseFormat.h"
#include "storage/DefaultSettings.h"
#include "storage/ProductInfo.h"
#include "storage/RecordsText.h"
#include "storage/RegionalCheck.h"
#include "storage/StripQuotes.h"
#include "storage/SubFields.h"
#include "storage/TextCodec.h"

namespace vaultrix::storage {
namespace {

constexpr int kFirstRecordLine = 30;
constexpr int kOldLinesBeforeRecords = 31;

// The strings a CipherContext points into, kept alive beside it.
struct CipherSettings {
    QString password, algorithm, marker;
    bool oldFormat = false;

    explicit CipherSettings(const AppState& state)
        : password(state.MasterPassword),
          algorithm(state.SettingsSlots.value(Slot::Algorithm)),
          marker(state.SettingsSlots.value(Slot::FormatMarker)),
          oldFormat(state.OldFormatFlag) {}

    crypto::CipherContext context() const {
        return {utf16View(password), utf16View(algorithm), oldFormat, utf16View(marker)};
    }
};

std::string bytesOf(const QString& text) { return crypto::toCp1251(utf16View(text)); }
QString textOf(const std::string& bytes) { return fromCp1251(std::string_view(bytes)); }

std::string settingsKey() { return kSettingsKey; }

OpenResult failure(OpenStatus status, const QString& message) { return {status, message, {}, {}}; }

struct FileRead {
    QByteArray bytes;
    QString error;
    bool ok = false;
};

FileRead readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {{}, file.errorString(), false};
    FileRead read{file.readAll(), {}, true};
    if (file.error() != QFileDevice::NoError) return {{}, file.errorString(), false};
    return read;
}

// The whole file into `bytes`, without the copies a QByteArray would cost.
bool readBytes(const QString& path, std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // A large base's buffer on huge pages: faulting it in 4 KiB at a time
    // costs more than decrypting it.
    crypto::reserveFresh(bytes, std::size_t(file.size()));
    bytes.resize(std::size_t(file.size()));
    return file.read(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// The verifier under the current scheme, or nothing when the cipher is unknown.
std::optional<std::string> makeVerifier(const AppState& state) {
    const CipherSettings cipher(state);
    return crypto::EncryptText(kProgramKey, cipher.context());
}

std::string toStd(const QByteArray& bytes) { return bytes.toStdString(); }
QByteArray toQt(const std::string& bytes) {
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

// The records block: for the code page ciphers built as bytes straight from
// the list and encrypted where it lies, so a save needs little more memory
// than the block itself.
std::optional<std::string> sealedRecords(const AppState& state) {
    const CipherSettings cipher(state);
    if (crypto::worksOnCp1251(utf16View(cipher.algorithm))) {
        std::string bytes = recordsToCp1251(state.RecordList.records());
        if (crypto::EncryptCp1251InPlace(bytes, cipher.context())) return bytes;
    }
    return crypto::EncryptText(utf16View(state.RecordList.joinedText()), cipher.context());
}

// Old files may end in a run of control characters after a NUL; the text ends before them.
void trimOldTail(QString& text) {
    if (!text.contains(QChar(0)) || text.isEmpty() || text.back().unicode() >= 32) return;
    text.truncate(text.indexOf(QChar(0)));
    while (!text.isEmpty() && text.back().unicode() < 32) text.chop(1);
}

OpenResult ConvertOldBase(AppState& state, const QByteArray& image, OldVersionCopy copy) {
    if (!CheckRegionalStandards(state)) return regionalStandardsFailure();

    // Decoded before anything is written, so a damaged file leaves no trace.
    std::string bytes = toStd(image);
    if (!crypto::clsBom::DecodeByte(bytes))
        return failure(OpenStatus::OldStreamDamaged, fromUtf16(crypto::clsBom::kBadFormatMessage));

    // The untouched original stays beside the base: the first save replaces it.
    if (copy == OldVersionCopy::Write) {
        const auto written =
            replaceFileAtomically(state.BasePath + kOldVersionSuffix.toString(), image);
        if (!written.ok)
            return failure(OpenStatus::CopyFailed, kOpenErrorPrefix.toString() + written.error);
    }
    QString text = textOf(bytes);
    trimOldTail(text);
    state.OldLines = text.split(QStringLiteral("\r\n"));
    return {};
}

void ParseOldRecords(AppState& state) {
    QStringList& lines = state.OldLines;
    while ((lines.size() - kOldLinesBeforeRecords) % kRecordFieldCount != 0)
        lines.append(QString());

    const CipherSettings cipher(state);
    const auto context = cipher.context();
    auto decrypt = [&](const QString& line) {
        return fromUtf16(crypto::DecryptText(bytesOf(StripQuotes(line)), context).value_or(u""));
    };
    QStringList records;
    for (qsizetype first = kFirstRecordLine; first < lines.size(); first += kRecordFieldCount) {
        QString record = decrypt(lines[first]);
        if (record.trimmed().isEmpty()) continue;
        for (int f = 1; f < kRecordFieldCount; ++f)
            record += kFieldSeparator + decrypt(lines.value(first + f));
        records.append(record);
    }
    state.RecordList = RecordList(records);
    state.OldLines.clear();

    state.BaseChanged = true;
    state.OldFormatFlag = false;
    renewVerifier(state);
}

}  // namespace

bool renewVerifier(AppState& state) {
    const auto verifier = makeVerifier(state);
    state.SettingsSlots.setValue(Slot::PasswordVerifier, textOf(verifier.value_or("")));
    return verifier.has_value();
}

bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

QString windowCaption(bool readOnly) {
    QString caption = kProductName.toString() + QStringLiteral(" v") + versionText();
    if (readOnly) caption += kReadOnlySuffix.toString();
    return caption;
}

OpenResult CheckBaseFormat(AppState& state, OldVersionCopy copy) {
    if (!FileExists(state.BasePath)) return failure(OpenStatus::Missing, kBaseMissing.toString());
    const FileRead read = readWhole(state.BasePath);
    if (!read.ok) return failure(OpenStatus::ReadError, kOpenErrorPrefix.toString() + read.error);

    switch (detectFileKind(read.bytes)) {
        case FileKind::Old:
            state.OldFormatFlag = true;
            return ConvertOldBase(state, read.bytes, copy);
        case FileKind::Current:
            state.OldFormatFlag = false;
            return {};
        case FileKind::Unknown:
            break;
    }
    return failure(OpenStatus::UnknownFormat, kUnknownFormat.toString());
}

OpenResult LoadSettings(AppState& state) {
    if (state.OldFormatFlag) {
        SetDefaultSettings(state.SettingsSlots, state.OldLines, state.AppFolder, state.ScreenTwips);
        return {};
    }

    const FileRead read = readWhole(state.BasePath);
    const auto blocks = read.ok ? splitBase(read.bytes) : std::nullopt;
    if (!blocks) return failure(OpenStatus::UnknownFormat, kUnknownFormat.toString());

    SettingsSlots loaded;
    loaded.loadStoredText(textOf(crypto::RC4Crypt(toStd(blocks->settings), settingsKey())));
    if (!loaded.value(Slot::FormatMarker).contains(kSettingsMarker))
        return failure(OpenStatus::UnknownFormat, kUnknownFormat.toString());
    loaded.setValue(Slot::PasswordVerifier,
                    textOf(crypto::HexDecode(bytesOf(loaded.value(Slot::PasswordVerifier)))));
    if (loaded.value(Slot::Algorithm).isEmpty())
        loaded.setValue(Slot::Algorithm, kDefaultAlgorithm.toString());
    state.SettingsSlots = loaded;
    return {};
}

PasswordCheck CheckMasterPassword(const AppState& state) {
    const CipherSettings cipher(state);
    const auto plain = crypto::DecryptText(
        bytesOf(state.SettingsSlots.value(Slot::PasswordVerifier)), cipher.context());
    if (!plain) return PasswordCheck::UnknownAlgorithm;
    return *plain == kProgramKey ? PasswordCheck::Right : PasswordCheck::Wrong;
}

OpenResult LoadRecords(AppState& state) {
    if (state.OldFormatFlag) {
        if (!crypto::isKnownAlgorithm(utf16View(state.SettingsSlots.value(Slot::Algorithm))))
            return failure(OpenStatus::UnknownAlgorithm, kCriptErrorText.toString());
        ParseOldRecords(state);
        return {};
    }
    // The records block is decrypted where it was read and turned into
    // records piece by piece: a large base never sits in memory twice.
    std::string image;
    const auto layout = readBytes(state.BasePath, image) ? baseLayout(image) : std::nullopt;
    if (!layout) return failure(OpenStatus::UnknownFormat, kUnknownFormat.toString());
    image.erase(0, std::size_t(layout->recordsOffset));
    image.resize(std::size_t(layout->recordsLength));

    const CipherSettings cipher(state);
    const auto plain = crypto::DecryptInPlace(image, cipher.context());
    if (!plain) return failure(OpenStatus::UnknownAlgorithm, kCriptErrorText.toString());
    state.RecordList = RecordList(recordsFromPlainBytes(image, plain->bytes, plain->utf16le));
    return {};
}

SaveResult SaveBase(AppState& state, bool settingsOnly) {
    if (!folderIsWritable(state.BasePath)) return {SaveStatus::ReadOnly, {}};
    if (!state.BaseChanged || CheckMasterPassword(state) != PasswordCheck::Right)
        return {SaveStatus::NothingToSave, {}};
    const auto verifier = makeVerifier(state);
    if (!verifier) return {SaveStatus::NothingToSave, {}};

    SettingsSlots stored = state.SettingsSlots;
    stored.setValue(Slot::PasswordVerifier, QString::fromLatin1(crypto::HexEncode(*verifier)));
    const QByteArray settingsBlock =
        toQt(crypto::RC4Crypt(bytesOf(stored.storedText()), settingsKey()));

    WriteOutcome written;
    if (settingsOnly) {
        // The records block and anything after it stay exactly as stored.
        if (!FileExists(state.BasePath)) return {SaveStatus::NothingToSave, {}};
        const FileRead read = readWhole(state.BasePath);
        const auto blocks = read.ok ? splitBase(read.bytes) : std::nullopt;
        if (!blocks)
            return {SaveStatus::ReadOnly, read.ok ? kUnknownFormat.toString() : read.error};
        const auto built = buildBase(settingsBlock, blocks->records);
        if (!built) return {SaveStatus::TooLarge, {}};
        written = replaceFileAtomically(state.BasePath, *built + read.bytes.mid(built->size()));
    } else {
        const auto records = sealedRecords(state);
        if (!records) return {SaveStatus::NothingToSave, {}};
        const auto header = baseHeader(settingsBlock.size(), qint64(records->size()));
        if (!header) return {SaveStatus::TooLarge, {}};
        written = replaceFileAtomically(
            state.BasePath, {view(*header), view(settingsBlock), std::string_view(*records)});
    }
    if (!written.ok) return {SaveStatus::ReadOnly, written.error};
    state.BaseChanged = false;
    state.SettingsSlots.setValue(Slot::PasswordVerifier, textOf(*verifier));
    return {SaveStatus::Saved, {}};
}

}  // namespace vaultrix::storage
