#include "exchange/MergeRecords.h"

#include <QHashFunctions>
#include <vector>

#include "exchange/HashIndex.h"
#include "storage/RecordList.h"
#include "storage/SubFields.h"

namespace vaultrix::exchange {
namespace {

using storage::kFieldSeparator;

QStringView sectionOf(const QString& record) {
    return storage::partView(record, kFieldSeparator, storage::kSectionField);
}

QStringView accountOf(const QString& record) {
    return storage::partView(record, kFieldSeparator, storage::kAccountNameField);
}

// Everything the merge looks a record up by, hashed in one pass per list, so
// the tables hold only numbers and a record's text is read again only when
// its hash matches. The key is section and account name as a pair, not their
// concatenation: section "ab" with account "c" must not match section "a"
// with account "bc", or the external record would overwrite an unrelated
// account.
struct RecordHashes {
    std::uint64_t section, account, key, text;
};

std::vector<RecordHashes> hashesOf(const QStringList& records) {
    std::vector<RecordHashes> hashes;
    hashes.reserve(std::size_t(records.size()));
    for (const QString& record : records) {
        const QStringView account = accountOf(record);
        const std::uint64_t section = qHash(sectionOf(record));
        hashes.push_back({section, qHash(account), qHash(account, section), qHash(record)});
    }
    return hashes;
}

bool sameKey(const QString& a, const QString& b) {
    return sectionOf(a) == sectionOf(b) && accountOf(a) == accountOf(b);
}

}  // namespace

MergeOutcome mergeRecords(const QStringList& current, const QStringList& external) {
    MergeOutcome outcome{current, 0, 0};
    QStringList& merged = outcome.records;
    std::vector<RecordHashes> mergedHashes = hashesOf(current);
    const std::vector<RecordHashes> externalHashes = hashesOf(external);
    const auto at = [](const std::vector<RecordHashes>& hashes,
                       qsizetype i) -> const RecordHashes& { return hashes[std::size_t(i)]; };
    auto append = [&](qsizetype e) {
        merged.append(external[e]);
        mergedHashes.push_back(at(externalHashes, e));
        ++outcome.added;
    };

    // Pass 1: the records of sections the open base does not have.
    HashIndex sections(current.size());
    const auto sectionIn = [&](std::uint64_t hash, QStringView section) {
        return sections.find(hash, [&](qsizetype i) { return sectionOf(current[i]) == section; });
    };
    for (qsizetype i = 0; i < current.size(); ++i)
        if (sectionIn(at(mergedHashes, i).section, sectionOf(current[i])) < 0)
            sections.insert(at(mergedHashes, i).section, i);
    for (qsizetype e = 0; e < external.size(); ++e)
        if (sectionIn(at(externalHashes, e).section, sectionOf(external[e])) < 0) append(e);

    // Pass 2: the records of account names no merged record has.
    HashIndex names(merged.size() + external.size());
    const auto nameIn = [&](std::uint64_t hash, QStringView name) {
        return names.find(hash, [&](qsizetype i) { return accountOf(merged[i]) == name; });
    };
    for (qsizetype i = 0; i < merged.size(); ++i)
        if (nameIn(at(mergedHashes, i).account, accountOf(merged[i])) < 0)
            names.insert(at(mergedHashes, i).account, i);
    for (qsizetype e = 0; e < external.size(); ++e) {
        if (nameIn(at(externalHashes, e).account, accountOf(external[e])) >= 0) continue;
        names.insert(at(externalHashes, e).account, merged.size());
        append(e);
    }

    // Pass 3: every text the merged list holds (with repeats), and where each
    // key first occurs. A replacement keeps the key of the record it replaces.
    const qsizetype most = merged.size() + external.size();
    HashIndex texts(most);
    HashIndex keys(most);
    const auto keyIn = [&](std::uint64_t hash, const QString& record) {
        return keys.find(hash, [&](qsizetype i) { return sameKey(merged[i], record); });
    };
    for (qsizetype i = 0; i < merged.size(); ++i) {
        texts.insert(at(mergedHashes, i).text, i);
        if (keyIn(at(mergedHashes, i).key, merged[i]) < 0) keys.insert(at(mergedHashes, i).key, i);
    }
    for (qsizetype e = 0; e < external.size(); ++e) {
        const QString& record = external[e];
        const RecordHashes& hashes = at(externalHashes, e);
        if (texts.find(hashes.text, [&](qsizetype i) { return merged[i] == record; }) >= 0)
            continue;
        const qsizetype first = keyIn(hashes.key, record);
        if (first < 0) {
            keys.insert(hashes.key, merged.size());
            texts.insert(hashes.text, merged.size());
            append(e);
        } else {
            texts.erase(at(mergedHashes, first).text, first);
            texts.insert(hashes.text, first);
            mergedHashes[std::size_t(first)] = hashes;
            merged[first] = record;
            ++outcome.replaced;
        }
    }
    return outcome;
}

}  // namespace vaultrix::exchange
