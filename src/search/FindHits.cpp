#include "search/FindHits.h"

#include "search/Haystack.h"
#include "storage/SubFields.h"

namespace vaultrix::search {

HitWalk findHits(const storage::RecordList& records, const QString& text, MatchOptions options) {
    RecordMatcher matcher(text, options);
    std::vector<qsizetype> hits;
    QString padded;
    const QStringList& all = records.records();
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString& record = all[i];
        if (storage::partView(record, storage::kFieldSeparator, storage::kAccountNameField)
                .isEmpty())
            continue;
        if (matcher.matches(recordHaystack(record, padded))) hits.push_back(i);
    }
    return HitWalk(std::move(hits), records.revision());
}

QString resultLine(qsizetype hitCount) {
    return QStringLiteral("Найдено %1 совпадений").arg(hitCount);
}

}  // namespace vaultrix::search
