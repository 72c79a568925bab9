// An old-format base. The bytes are the file's text (CR LF lines of code page 1251) and are coded
// into an HE3 stream first, unless they already are one: so the stream decoder and the
// conversion (settings lines, legacy verifier, records) both see fuzzed input. A base that
// converts keeps whole records, saves in the current format and reads back as converted, its
// records and every settings slot.
#include <QTemporaryDir>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzBases.h"
#include "crypto/clsBom.h"
#include "storage/BaseFormat.h"
#include "storage/OpenBase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vaultrix;
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.dat"));

    std::string bytes(reinterpret_cast<const char*>(data), size);
    const QByteArray head = QByteArray::fromRawData(bytes.data(), qsizetype(std::min(size, 3ul)));
    if (storage::detectFileKind(head) != storage::FileKind::Old) crypto::clsBom::EncodeByte(bytes);
    if (!fuzz::putBytes(path, bytes.data(), qint64(bytes.size()))) return 0;

    storage::AppState state;
    if (!storage::openBase(state, path, fuzz::kPassword, storage::OldVersionCopy::Skip).ok())
        return 0;
    fuzz::require(fuzz::isValidRecordList(state.RecordList), "converted records are whole");
    const QStringList converted = state.RecordList.records();
    fuzz::require(storage::SaveBase(state).status == storage::SaveStatus::Saved,
                  "a converted base saves");
    storage::AppState reread;
    fuzz::require(storage::openBase(reread, path, fuzz::kPassword).ok(),
                  "the converted base opens");
    fuzz::require(reread.RecordList.records() == converted,
                  "the converted records read back as converted");
    fuzz::require(reread.SettingsSlots.count() == state.SettingsSlots.count() &&
                      reread.SettingsSlots.storedText() == state.SettingsSlots.storedText(),
                  "the converted settings read back slot for slot");
    return 0;
}
