// Any two record lists merged: the text (code page 1251) is records split at code 3, those before
// the first empty record the open base's, those after it the external base's. Whatever the
// fields hold, the merge removes nothing and the external version of every account wins.
#include <QSet>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzBases.h"
#include "exchange/MergeRecords.h"
#include "storage/SubFields.h"
#include "storage/TextCodec.h"

namespace {

using namespace vaultrix;

QString keyOf(const QString& record) {
    return storage::partView(record, storage::kFieldSeparator, storage::kSectionField).toString() +
           storage::kRecordSeparator +
           storage::partView(record, storage::kFieldSeparator, storage::kAccountNameField)
               .toString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList records =
        storage::fromCp1251(std::string_view(reinterpret_cast<const char*>(data), size))
            .split(storage::kRecordSeparator);
    const qsizetype split = records.indexOf(QString());
    const QStringList current = split < 0 ? records : records.first(split);
    const QStringList external = split < 0 ? QStringList() : records.sliced(split + 1);

    const exchange::MergeOutcome outcome = exchange::mergeRecords(current, external);
    const QStringList& merged = outcome.records;
    fuzz::require(merged.size() == current.size() + outcome.added, "appended records are counted");

    qsizetype changed = 0;
    for (qsizetype i = 0; i < current.size(); ++i) {
        fuzz::require(keyOf(merged[i]) == keyOf(current[i]),
                      "an open base's account keeps its place, section and name");
        changed += merged[i] != current[i];
    }
    fuzz::require(changed <= outcome.replaced, "replaced records are counted");

    // The last external version of an account is what the merged list holds of it.
    const QSet<QString> mergedSet(merged.begin(), merged.end());
    QSet<QString> seenKeys;
    for (qsizetype e = external.size() - 1; e >= 0; --e) {
        if (seenKeys.contains(keyOf(external[e]))) continue;
        seenKeys.insert(keyOf(external[e]));
        fuzz::require(mergedSet.contains(external[e]), "the external version wins");
    }
    const QSet<QString> externalSet(external.begin(), external.end());
    for (qsizetype i = current.size(); i < merged.size(); ++i)
        fuzz::require(externalSet.contains(merged[i]), "only external records are appended");
    return 0;
}
