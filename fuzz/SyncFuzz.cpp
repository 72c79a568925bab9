// Any bytes as the external base of a synchronisation into a small open base: the version check,
// the external settings and password (the open base's, then the typed one), the merge and the
// save. The open base comes out whole: merged and saved so that it reads back as merged, or, on
// any refusal, exactly as it was, in memory and on disk.
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "FuzzBases.h"
#include "exchange/Synchronise.h"
#include "storage/OpenBase.h"

namespace {

using namespace vaultrix;

struct OpenFixture {
    QTemporaryDir dir;
    QString externalPath = dir.filePath(QStringLiteral("external.dat"));
    storage::AppState state;
    QByteArray bytes;

    OpenFixture() {
        // UTF-16 text, so whatever the external base holds is kept exactly.
        storage::AppState made =
            fuzz::fixedBase(dir.filePath(QStringLiteral("open.dat")), QStringLiteral("rd"));
        fuzz::require(storage::SaveBase(made).status == storage::SaveStatus::Saved,
                      "the open base is written");
        fuzz::require(storage::openBase(state, made.BasePath, fuzz::kPassword).ok(),
                      "the open base opens");
        bytes = fuzz::fileBytes(state.BasePath);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const OpenFixture fixture;
    if (!fuzz::putBytes(fixture.externalPath, reinterpret_cast<const char*>(data), qint64(size)))
        return 0;

    storage::AppState open = fixture.state;
    const exchange::SyncResult result = exchange::synchronise(
        open, fixture.externalPath, [] { return std::optional<QString>(fuzz::kOtherPassword); });
    fuzz::require(fuzz::isValidRecordList(open.RecordList), "the open base's records stay whole");
    if (result.status != exchange::SyncStatus::Merged) {
        fuzz::require(open.RecordList.records() == fixture.state.RecordList.records(),
                      "a refused merge leaves the records as they were");
        fuzz::require(fuzz::fileBytes(open.BasePath) == fixture.bytes,
                      "a refused merge writes nothing");
        return 0;
    }
    fuzz::require(open.RecordList.size() == fixture.state.RecordList.size() + result.added,
                  "a merge removes nothing");
    storage::AppState reread;
    fuzz::require(storage::openBase(reread, open.BasePath, fuzz::kPassword).ok(),
                  "the merged base opens");
    fuzz::require(reread.RecordList.records() == open.RecordList.records(),
                  "the merged base reads back as merged");
    fuzz::putBytes(open.BasePath, fixture.bytes.constData(), fixture.bytes.size());
    return 0;
}
