// Any bytes as the file chosen for import over a small open base: the check that the chosen file
// opens, the atomic copy, and the opening of the restart that follows. The open base's file then
// holds either the chosen bytes or what it held before, and a copied file opens at least as far
// as its settings, so the restart never leaves the user without a base.
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "FuzzBases.h"
#include "exchange/Import.h"
#include "storage/OpenBase.h"

namespace {

using namespace vaultrix;

struct OpenFixture {
    QTemporaryDir dir;
    QString chosenPath = dir.filePath(QStringLiteral("chosen.dat"));
    QString basePath = dir.filePath(QStringLiteral("open.dat"));
    QByteArray bytes;

    OpenFixture() {
        storage::AppState made = fuzz::fixedBase(basePath, QStringLiteral("rc"));
        fuzz::require(storage::SaveBase(made).status == storage::SaveStatus::Saved,
                      "the open base is written");
        bytes = fuzz::fileBytes(basePath);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const OpenFixture fixture;
    const QByteArray chosen =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!fuzz::putBytes(fixture.chosenPath, chosen.constData(), chosen.size())) return 0;

    const exchange::ImportResult result =
        exchange::importBase(fixture.basePath, fixture.chosenPath);
    const QByteArray now = fuzz::fileBytes(fixture.basePath);
    if (!result.ok()) {
        fuzz::require(now == fixture.bytes, "a refused import leaves the open base as it was");
        return 0;
    }
    fuzz::require(now == chosen, "an import copies the chosen file whole");

    storage::AppState restarted;
    const storage::OpenResult opened =
        storage::openBase(restarted, fixture.basePath, fuzz::kPassword);
    fuzz::require(opened.status != storage::OpenStatus::UnknownFormat &&
                      opened.status != storage::OpenStatus::OldStreamDamaged,
                  "an imported base opens as far as its settings");
    fuzz::require(fuzz::isValidRecordList(restarted.RecordList), "the restart's records are whole");
    fuzz::putBytes(fixture.basePath, fixture.bytes.constData(), fixture.bytes.size());
    return 0;
}
