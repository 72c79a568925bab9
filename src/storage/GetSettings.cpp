#include "storage/GetSettings.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "crypto/Cp1251.h"
#include "crypto/Hex.h"
#include "crypto/Kode.h"
#include "crypto/RC4.h"
#include "crypto/SecureMemory.h"
#include "crypto/clsBom.h"
#include "storage/AtomicFile.h"
#include "storage/BaseFileReader.h"
#include "storage/BaseFormat.h"
#include "storage/ContentHash.h"
#include "storage/DefaultSettings.h"
#include "storage/KeptOriginal.h"
#include "storage/LoadedBase.h"
#include "storage/NewBase.h"
#include "storage/OldBaseText.h"
#include "storage/ProductInfo.h"
#include "storage/RecordsText.h"
#include "storage/RegionalCheck.h"
#include "storage/SealedRecords.h"
#include "storage/StripQuotes.h"
#include "storage/SubFields.h"
#include "storage/TextCodec.h"
#include "storage/ThreeWayMerge.h"

namespace vaultrix::storage {
namespace {

constexpr int kFirstRecordLine = 30;

// The strings a CipherContext points into, kept alive beside it. The
// password is only looked at where the state keeps it: no holder of its own.
struct CipherSettings {
    std::u16string_view password;
    QString algorithm, marker;
    bool oldFormat = false;

    explicit CipherSettings(const AppState& state)
        : password(state.MasterPassword.utf16()),
          algorithm(state.SettingsSlots.value(Slot::Algorithm)),
          marker(state.SettingsSlots.value(Slot::FormatMarker)),
          oldFormat(state.OldFormatFlag) {}

    crypto::CipherContext context() const {
        return {password, utf16View(algorithm), oldFormat, utf16View(marker)};
    }
};

std::string bytesOf(const QString& text) { return crypto::toCp1251(utf16View(text)); }
QString textOf(const std::string& bytes) { return fromCp1251(std::string_view(bytes)); }

std::string settingsKey() { return kSettingsKey; }

OpenResult failure(OpenStatus status, const QString& message) { return {status, message, {}, {}}; }

// The first bytes that tell a base's format.
constexpr qint64 kKindHeadSize = 3;

FileKind kindOfHead(const std::string& head) {
    return detectFileKind(QByteArray::fromRawData(head.data(), qsizetype(head.size())));
}

SaveResult saveOutcome(SaveStatus status, const QString& error = {}) {
    SaveResult result;
    result.status = status;
    result.error = error;
    return result;
}

// Where the blocks of the base at `path` lie, read from its header and length.
struct LocatedBase {
    std::optional<BaseLayout> layout;
    FileRead read;
};

LocatedBase locate(const QString& path) {
    std::string header;
    LocatedBase located{std::nullopt, readFileRange(path, 0, kHeaderSize, header)};
    if (located.read.ok) located.layout = baseLayout(header, located.read.size);
    return located;
}

// The verifier under the current scheme, or nothing when the cipher is unknown.
std::optional<std::string> makeVerifier(const AppState& state) {
    const CipherSettings cipher(state);
    return crypto::EncryptText(kProgramKey, cipher.context());
}

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

// A whole base written as it is made: its header's place kept, the settings block, the records
// block encrypted and handed to the disk piece by piece, then the header with the lengths. The
// content hash is taken on the way, so nothing is read back.
struct WholeBaseWrite {
    WriteOutcome outcome;
    std::uint64_t contentHash = 0;
};

WholeBaseWrite writeWholeBase(const AppState& state, const std::string& settingsBlock) {
    const CipherSettings cipher(state);
    ContentHash hash;
    WholeBaseWrite result;
    result.outcome = replaceFileAtomically(state.BasePath, [&](ContentSink& sink) {
        if (const int error = sink.append(std::string(kHeaderSize, ' '))) return error;
        if (const int error = sink.append(settingsBlock)) return error;
        hash.add(settingsBlock);
        // The cipher was known when the verifier was made, so the block is always written.
        const SealedWrite sealed = writeSealedRecords(state.RecordList.records(), cipher.context(),
                                                      [&](std::string_view piece) {
                                                          hash.add(piece);
                                                          return sink.append(piece);
                                                      })
                                       .value_or(SealedWrite{EINVAL, 0});
        if (sealed.error) return sealed.error;
        const auto header = baseHeader(qint64(settingsBlock.size()), sealed.length);
        if (!header) return EFBIG;
        hash.add(view(*header));
        return sink.writeAt(0, view(*header));
    });
    result.contentHash = hash.value();
    return result;
}

OpenResult ConvertOldBase(AppState& state, OldVersionCopy copy) {
    if (!CheckRegionalStandards(state)) return regionalStandardsFailure();

    std::string image;
    const FileRead read = readWholeFile(state.BasePath, image);
    if (!read.ok) return failure(OpenStatus::ReadError, kOpenErrorPrefix.toString() + read.error);
    auto text = decodeOldBaseText(image);
    if (!text)
        return failure(OpenStatus::OldStreamDamaged, fromUtf16(crypto::clsBom::kBadFormatMessage));
    state.OldText = std::move(*text);
    // Nothing is written before the conversion is saved: the first save keeps the original.
    state.KeepOldVersion = copy == OldVersionCopy::Write;
    return {};
}

bool onlySpaces(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

// The old first line only chose the legacy variant, and nothing ever checked it. Saved in the
// current format, a line without the marker, or with the character that separates the slots,
// would make a base our own reader refuses: the converted records would be out of reach.
void keepCurrentMarker(SettingsSlots& settings) {
    const QString marker = settings.value(Slot::FormatMarker);
    if (!marker.contains(kSettingsMarker) || marker.contains(kRecordSeparator))
        settings.setValue(Slot::FormatMarker, kNewBaseMarker.toString());
}

void ParseOldRecords(AppState& state) {
    const CipherSettings cipher(state);
    const auto context = cipher.context();
    // A damaged line can decrypt to the characters that separate fields and records. They become
    // "?": kept, they would move the fields after them, or split the record so that the next
    // opening refuses the saved base as damaged.
    auto decrypt = [&](std::string_view line) {
        QString field = fromUtf16(
            crypto::DecryptText(bytesOf(StripQuotes(fromCp1251(line))), context).value_or(u""));
        return field.replace(kFieldSeparator, u'?').replace(kRecordSeparator, u'?');
    };
    OldLineCursor lines(state.OldText);
    for (int line = 0; line < kFirstRecordLine; ++line) lines.next();
    // Each record is 13 lines; a last group cut short has empty fields for the lines it lacks.
    QStringList records;
    for (auto first = lines.next(); first; first = lines.next()) {
        QString record = decrypt(*first);
        // Only spaces make the first field blank; a tab or another
        // whitespace character is a name the user gave the section.
        const bool blank = onlySpaces(record);
        for (int f = 1; f < kRecordFieldCount; ++f) {
            const auto line = lines.next();
            if (!blank) record += kFieldSeparator + decrypt(line.value_or(std::string_view()));
        }
        if (!blank) records.append(record);
    }
    state.RecordList = RecordList(records);
    std::string().swap(state.OldText);

    markChanged(state, Change::Settings | Change::Records);
    state.OldFormatFlag = false;
    keepCurrentMarker(state.SettingsSlots);
    renewVerifier(state);
}

void rememberSettingsRead(AppState& state, const FileIdentity& identity) {
    LoadedBase& loaded = state.Loaded;
    loaded.known = false;
    loaded.identity = identity;
    loaded.contentHash = 0;
    loaded.settings = state.SettingsSlots;
    loaded.algorithm = state.SettingsSlots.value(Slot::Algorithm);
}

// `contentHash` is the file's as the records were read.
void rememberRecordsRead(AppState& state, std::optional<std::uint64_t> contentHash) {
    LoadedBase& loaded = state.Loaded;
    loaded.known = true;
    loaded.records = state.RecordList;
    loaded.password = state.MasterPassword;
    // Only a file still the one whose settings were read is worth a hash: another one will be
    // merged with at the next save whatever it holds.
    if (fileIdentity(state.BasePath) == loaded.identity)
        loaded.contentHash = contentHash.value_or(0);
}

// After a save that wrote the whole base: the file is ours, records and all.
void rememberWritten(AppState& state, std::uint64_t contentHash) {
    LoadedBase& loaded = state.Loaded;
    loaded.known = true;
    loaded.identity = fileIdentity(state.BasePath).value_or(FileIdentity{});
    loaded.contentHash = contentHash;
    loaded.settings = state.SettingsSlots;
    loaded.records = state.RecordList;
    loaded.password = state.MasterPassword;
    loaded.algorithm = state.SettingsSlots.value(Slot::Algorithm);
}

// After a save of the settings alone over a file that had not changed: the records on disk are
// still the ones read.
void rememberSettingsWritten(AppState& state) {
    LoadedBase& loaded = state.Loaded;
    loaded.identity = fileIdentity(state.BasePath).value_or(FileIdentity{});
    loaded.contentHash = fileContentHash(state.BasePath).value_or(0);
    loaded.settings = state.SettingsSlots;
}

bool sameKeyAsOnDisk(const AppState& state) {
    return state.Loaded.password == state.MasterPassword &&
           state.Loaded.algorithm == state.SettingsSlots.value(Slot::Algorithm);
}

enum class DiskCheck { Unchanged, Merged, Refused };

bool unchangedSinceRead(const AppState& state) {
    const auto now = fileIdentity(state.BasePath);
    if (!now) return false;
    if (*now == state.Loaded.identity) return true;
    // Copied back or touched, not changed.
    return state.Loaded.contentHash != 0 &&
           fileContentHash(state.BasePath) == std::optional(state.Loaded.contentHash);
}

// The file as another program left it, read with the key the records on disk were under when
// this program last saw them. Nothing when that key no longer opens it: the password, the cipher
// or the format changed there.
std::optional<AppState> readTheirs(const AppState& state, bool withRecords) {
    AppState theirs;
    theirs.BasePath = state.BasePath;
    theirs.AppFolder = state.AppFolder;
    theirs.ScreenTwips = state.ScreenTwips;
    if (!CheckBaseFormat(theirs, OldVersionCopy::Skip).ok() || theirs.OldFormatFlag ||
        !LoadSettings(theirs).ok())
        return std::nullopt;
    if (theirs.SettingsSlots.value(Slot::Algorithm) != state.Loaded.algorithm) return std::nullopt;
    theirs.MasterPassword = state.Loaded.password;
    if (CheckMasterPassword(theirs) != PasswordCheck::Right) return std::nullopt;
    if (withRecords && !LoadRecords(theirs).ok()) return std::nullopt;
    return theirs;
}

// Under the writers' lock, before anything is written: another program's changes since this one
// read the base are joined into the state, or the save is refused when they cannot be.
// A save of the settings alone becomes a whole one when records must be merged: the window then
// shows and keeps what the other program wrote.
DiskCheck takeInOtherChanges(AppState& state, bool& settingsOnly, MergeSummary& summary) {
    if (!FileExists(state.BasePath) || unchangedSinceRead(state)) return DiskCheck::Unchanged;
    const auto theirs = readTheirs(state, state.Loaded.known);
    if (!theirs) return DiskCheck::Refused;
    if (state.Loaded.known) {
        settingsOnly = false;
        state.RecordList =
            RecordList(mergeRecords(state.Loaded.records.records(), theirs->RecordList.records(),
                                    state.RecordList.records(), summary));
        state.BytesAfterRecords = theirs->BytesAfterRecords;
    }
    state.SettingsSlots =
        mergeSettings(state.Loaded.settings, theirs->SettingsSlots, state.SettingsSlots, summary);
    return DiskCheck::Merged;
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

QString writeFailureText(int code) {
    switch (code) {
        case ENOSPC:
            return QStringLiteral("на диске не осталось места");
        case EDQUOT:
            return QStringLiteral("исчерпана дисковая квота пользователя");
        case EFBIG:
            return QStringLiteral("файл превысил допустимый размер");
        case EIO:
            return QStringLiteral("ошибка ввода-вывода на диске");
        case EACCES:
        case EPERM:
            return QStringLiteral("нет прав на запись");
        case EROFS:
            return QStringLiteral("файловая система доступна только для чтения");
        default:
            return QString::fromLocal8Bit(std::strerror(code));
    }
}

FileKind fileKindOf(const QString& path) {
    std::string head;
    return readFileRange(path, 0, kKindHeadSize, head).ok ? kindOfHead(head) : FileKind::Unknown;
}

OpenResult CheckBaseFormat(AppState& state, OldVersionCopy copy) {
    if (!FileExists(state.BasePath)) return failure(OpenStatus::Missing, kBaseMissing.toString());
    if (copy == OldVersionCopy::Write) removeStaleTempsIfNoWriter(state.BasePath);
    std::string head;
    const FileRead read = readFileRange(state.BasePath, 0, kKindHeadSize, head);
    if (!read.ok) return failure(OpenStatus::ReadError, kOpenErrorPrefix.toString() + read.error);

    switch (kindOfHead(head)) {
        case FileKind::Old:
            state.OldFormatFlag = true;
            return ConvertOldBase(state, copy);
        case FileKind::Current:
            state.OldFormatFlag = false;
            return {};
        case FileKind::Unknown:
            break;
    }
    return failure(OpenStatus::UnknownFormat, kUnknownFormat.toString());
}

OpenResult LoadSettings(AppState& state) {
    // Taken before anything is read: a file replaced while it is read then only looks changed at
    // the next save, which costs a merge, never a lost change.
    const FileIdentity identity = fileIdentity(state.BasePath).value_or(FileIdentity{});
    if (state.OldFormatFlag) {
        SetDefaultSettings(state.SettingsSlots, leadingOldLines(state.OldText, kFirstRecordLine),
                           state.AppFolder, state.ScreenTwips);
        rememberSettingsRead(state, identity);
        return {};
    }

    // Only the settings block is read: the records may be far larger.
    const LocatedBase located = locate(state.BasePath);
    std::string block;
    if (!located.layout ||
        !readFileRange(state.BasePath, located.layout->settingsOffset,
                       located.layout->settingsLength, block)
             .ok ||
        qint64(block.size()) != located.layout->settingsLength)
        return failure(OpenStatus::UnknownFormat, kUnknownFormat.toString());

    SettingsSlots loaded;
    loaded.loadStoredText(textOf(crypto::RC4Crypt(block, settingsKey())));
    if (!loaded.value(Slot::FormatMarker).contains(kSettingsMarker))
        return failure(OpenStatus::UnknownFormat, kUnknownFormat.toString());
    loaded.setValue(Slot::PasswordVerifier,
                    textOf(crypto::HexDecode(bytesOf(loaded.value(Slot::PasswordVerifier)))));
    if (loaded.value(Slot::Algorithm).isEmpty())
        loaded.setValue(Slot::Algorithm, kDefaultAlgorithm.toString());
    state.SettingsSlots = loaded;
    rememberSettingsRead(state, identity);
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
        rememberRecordsRead(state, fileContentHash(state.BasePath));
        return {};
    }
    const LocatedBase located = locate(state.BasePath);
    if (!located.layout) return failure(OpenStatus::UnknownFormat, kUnknownFormat.toString());
    const std::int64_t offset = located.layout->recordsOffset;
    const std::int64_t length = located.layout->recordsLength;
    const CipherSettings cipher(state);
    // The records block is read once, for the file's content hash and the records together, so
    // the hash is of the very bytes the records came from.
    std::int64_t taken = 0;
    std::optional<QStringList> records;
    std::optional<std::uint64_t> contentHash;
    if (const auto stream = crypto::plainKeyStream(cipher.context())) {
        // A stream cipher's block is decrypted and made into records a piece at a time, each
        // piece while it is in the cache: a large base's bytes are never in memory whole.
        RecordsMaker maker(false, std::size_t(length));
        bool damaged = false;
        contentHash = fileContentHash(state.BasePath,
                                      {offset, length, [&](std::span<char> piece) {
                                           taken += std::int64_t(piece.size());
                                           stream->cryptInPlace(piece.data(), piece.size());
                                           damaged = !maker.take({piece.data(), piece.size()});
                                           // The reading's buffer goes back to the heap's free
                                           // memory afterwards; its decrypted bytes do not.
                                           crypto::secureWipe(piece.data(), piece.size());
                                           return !damaged;
                                       }});
        if (damaged) return failure(OpenStatus::Damaged, kDamagedBase.toString());
        if (!contentHash || taken != length)
            return failure(OpenStatus::UnknownFormat, kUnknownFormat.toString());
        records = maker.finish();
    } else {
        // A block cipher's frame is checked whole, and decrypted where it lies.
        std::string block;
        crypto::reserveFresh(block, std::size_t(length));
        contentHash = fileContentHash(state.BasePath, {offset, length, [&](std::span<char> piece) {
                                                           block.append(piece.data(), piece.size());
                                                           return true;
                                                       }});
        if (!contentHash || std::int64_t(block.size()) != length)
            return failure(OpenStatus::UnknownFormat, kUnknownFormat.toString());
        const auto plain = crypto::DecryptInPlace(block, cipher.context());
        if (!plain) return failure(OpenStatus::UnknownAlgorithm, kCriptErrorText.toString());
        // The password is right by now, so a block that is no whole frame, or no
        // whole records, was cut or shifted by a length that lies. Taking what it
        // gives would save the cut records over the real ones.
        if (!plain->framed) return failure(OpenStatus::Damaged, kDamagedBase.toString());
        records = recordsFromPlainBytes(plain->bytes, plain->utf16le);
    }
    if (!records) return failure(OpenStatus::Damaged, kDamagedBase.toString());
    state.RecordList = RecordList(std::move(*records));
    state.BytesAfterRecords = located.read.size - located.layout->recordsEnd();
    rememberRecordsRead(state, contentHash);
    return {};
}

SaveResult SaveBase(AppState& state, bool settingsOnly) {
    if (!state.BaseChanged) return saveOutcome(SaveStatus::NothingToSave);
    // Changed records alone wait for a whole save: the settings on disk are still the ones held.
    if (settingsOnly && !state.BaseChanged.has(Change::Settings))
        return saveOutcome(SaveStatus::NothingToSave);
    if (!baseIsWritable(state.BasePath)) return saveOutcome(SaveStatus::ReadOnly);
    if (CheckMasterPassword(state) != PasswordCheck::Right)
        return saveOutcome(SaveStatus::NothingToSave);

    // Writers take turns from the check of the file to its replacement.
    BaseLock ownLock;
    if (!state.WriterLock || !state.WriterLock->guards(state.BasePath)) {
        ownLock = BaseLock::acquire(state.BasePath, state.WriterLockWait);
        if (ownLock.status() == BaseLock::Outcome::Busy) return saveOutcome(SaveStatus::Busy);
        if (!ownLock.held()) return saveOutcome(SaveStatus::ReadOnly);
    }
    removeStaleTemps(state.BasePath);

    // A new password or cipher reaches the records block only with a whole save.
    if (settingsOnly && state.Loaded.known && !sameKeyAsOnDisk(state)) settingsOnly = false;
    SaveResult result = saveOutcome(SaveStatus::Saved);
    if (state.Loaded.identity != FileIdentity{} &&
        takeInOtherChanges(state, settingsOnly, result.merged) == DiskCheck::Refused)
        return saveOutcome(SaveStatus::ChangedElsewhere);

    const auto verifier = makeVerifier(state);
    if (!verifier) return saveOutcome(SaveStatus::NothingToSave);
    SettingsSlots stored = state.SettingsSlots;
    stored.setValue(Slot::PasswordVerifier, QString::fromLatin1(crypto::HexEncode(*verifier)));
    const std::string settingsBlock = crypto::RC4Crypt(bytesOf(stored.storedText()), settingsKey());

    WriteOutcome written;
    std::uint64_t writtenHash = 0;
    if (settingsOnly) {
        // The records block and anything after it stay exactly as stored,
        // copied from the old file without passing through memory.
        if (!FileExists(state.BasePath)) return saveOutcome(SaveStatus::NothingToSave);
        const LocatedBase located = locate(state.BasePath);
        if (!located.read.ok) return saveOutcome(SaveStatus::WriteFailed, located.read.error);
        if (!located.layout) return saveOutcome(SaveStatus::WriteFailed, kUnknownFormat.toString());
        const qint64 recordsLength = located.layout->recordsLength;
        const auto header = baseHeader(qint64(settingsBlock.size()), recordsLength);
        if (!header) return saveOutcome(SaveStatus::TooLarge);
        // The file is rewritten as if in place, never shortened: whatever the
        // old file held beyond the new image's length stays behind it.
        const qint64 built = header->size() + qint64(settingsBlock.size()) + recordsLength;
        written = replaceFileAtomically(
            state.BasePath,
            {view(*header), settingsBlock,
             FileRange{state.BasePath, located.layout->recordsOffset, recordsLength},
             FileRange{state.BasePath, built, std::max<qint64>(0, located.read.size - built)}});
    } else {
        // The settings' length decides whether the header can be written; the records' ten
        // digits hold more than memory does.
        if (!baseHeader(qint64(settingsBlock.size()), 0)) return saveOutcome(SaveStatus::TooLarge);
        if (state.KeepOldVersion) {
            const WriteOutcome kept =
                copyFileAtomically(state.BasePath, state.BasePath + kOldVersionSuffix.toString());
            if (!kept.ok) return saveOutcome(SaveStatus::WriteFailed, writeFailureText(kept.code));
            state.KeepOldVersion = false;
        }
        if (state.BytesAfterRecords > 0) {
            const auto kept = keepOriginal(state.BasePath);
            if (!kept.ok) return saveOutcome(SaveStatus::WriteFailed, writeFailureText(kept.code));
            result.keptCopy = kept.path;
        }
        const WholeBaseWrite whole = writeWholeBase(state, settingsBlock);
        written = whole.outcome;
        writtenHash = whole.contentHash;
    }
    if (!written.ok) return saveOutcome(SaveStatus::WriteFailed, writeFailureText(written.code));
    if (settingsOnly) {
        // Records changed meanwhile are not in the file yet: they stay marked.
        state.BaseChanged.drop(Change::Settings);
    } else {
        state.BaseChanged = {};
    }
    state.SettingsSlots.setValue(Slot::PasswordVerifier, textOf(*verifier));
    if (!settingsOnly) {
        state.BytesAfterRecords = 0;
        rememberWritten(state, writtenHash);
    } else if (!result.merged.changedAnything()) {
        // Records on disk are still the ones read; the settings are ours now.
        rememberSettingsWritten(state);
    }
    // Otherwise records not read were kept under settings merged with another program's: the
    // next save looks at the file again.
    return result;
}

}  // namespace vaultrix::storage
