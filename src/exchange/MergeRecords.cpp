#include "exchange/MergeRecords.h"

#include <optional>
#include <vector>

#include "crypto/LargeBuffer.h"
#include "exchange/HashIndex.h"
#include "exchange/TextHash.h"
#include "storage/RecordList.h"
#include "storage/SubFields.h"

namespace vaultrix::exchange {
namespace {

using storage::kFieldSeparator;

// Everything the merge looks a record up by, taken in one pass per list, so
// the tables hold only numbers and a record's text is read again only when
// its hash matches. The key is section and account name as a pair, not their
// concatenation: section "ab" with account "c" must not match section "a"
// with account "bc", or the external record would overwrite an unrelated
// account. Where the section and the account name lie is kept too: confirming
// a match then reads just those characters, with no search for separators,
// which in a large base would wait on main memory record by record. A record
// is read whole only where its whole text matters (see the third pass).
struct RecordSummary {
    std::uint64_t section, account, key;
    qsizetype sectionLength, accountFrom, accountLength;

    QStringView sectionIn(const QString& record) const {
        return QStringView(record).first(sectionLength);
    }
    QStringView accountIn(const QString& record) const {
        return QStringView(record).sliced(accountFrom, accountLength);
    }
};

RecordSummary summaryOf(const QString& record, const TextHash& hash) {
    const QStringView section = storage::partView(record, kFieldSeparator, storage::kSectionField);
    const QStringView account =
        storage::partView(record, kFieldSeparator, storage::kAccountNameField);
    const std::uint64_t sectionHash = hash(section);
    const std::uint64_t accountHash = hash(account);
    // A record without an account field has an empty name that starts nowhere in particular.
    const qsizetype accountFrom = account.isNull() ? 0 : account.data() - record.constData();
    return {sectionHash,    accountHash, hash(sectionHash, accountHash),
            section.size(), accountFrom, account.size()};
}

std::vector<RecordSummary> summariesOf(const QStringList& records, qsizetype room,
                                       const TextHash& hash) {
    std::vector<RecordSummary> summaries;
    crypto::reserveFresh(summaries, std::size_t(room));
    for (const QString& record : records) summaries.push_back(summaryOf(record, hash));
    return summaries;
}

// How many records ahead a sweep asks for the table slots it will probe.
constexpr qsizetype kAhead = 16;

// Calls body(k) for k = 0..count-1, and before it ahead(k + kAhead) while
// that is in range. In a large base the tables live in main memory; fetching
// the slots of coming records early keeps many loads in flight.
template <class Ahead, class Body>
void sweep(qsizetype count, Ahead ahead, Body body) {
    for (qsizetype k = 0; k < count; ++k) {
        if (k + kAhead < count) ahead(k + kAhead);
        body(k);
    }
}

}  // namespace

MergeOutcome mergeRecords(const QStringList& current, const QStringList& external) {
    MergeOutcome outcome{{}, 0, 0};
    QStringList& merged = outcome.records;
    const qsizetype most = current.size() + external.size();
    merged.reserve(most);
    merged.append(current);
    // Kept beside `merged`, entry for entry.
    const TextHash hash;
    std::vector<RecordSummary> mergedSummaries = summariesOf(current, most, hash);
    const std::vector<RecordSummary> externalSummaries =
        summariesOf(external, external.size(), hash);
    const auto mine = [&](qsizetype i) -> const RecordSummary& {
        return mergedSummaries[std::size_t(i)];
    };
    const auto theirs = [&](qsizetype e) -> const RecordSummary& {
        return externalSummaries[std::size_t(e)];
    };
    auto append = [&](qsizetype e) {
        merged.append(external[e]);
        mergedSummaries.push_back(theirs(e));
        ++outcome.added;
    };

    // Pass 1: the records of sections the open base does not have.
    HashIndex sections(current.size());
    const auto sectionIn = [&](const QString& record, const RecordSummary& summary) {
        return sections.find(summary.section, [&](qsizetype i) {
            return mine(i).sectionIn(current[i]) == summary.sectionIn(record);
        });
    };
    sweep(
        current.size(), [&](qsizetype i) { sections.prefetch(mine(i).section); },
        [&](qsizetype i) {
            if (sectionIn(current[i], mine(i)) < 0) sections.insert(mine(i).section, i);
        });
    sweep(
        external.size(), [&](qsizetype e) { sections.prefetch(theirs(e).section); },
        [&](qsizetype e) {
            if (sectionIn(external[e], theirs(e)) < 0) append(e);
        });

    // Pass 2: the records of account names no merged record has.
    HashIndex names(most);
    const auto nameIn = [&](const QString& record, const RecordSummary& summary) {
        return names.find(summary.account, [&](qsizetype i) {
            return mine(i).accountIn(merged[i]) == summary.accountIn(record);
        });
    };
    sweep(
        merged.size(), [&](qsizetype i) { names.prefetch(mine(i).account); },
        [&](qsizetype i) {
            if (nameIn(merged[i], mine(i)) < 0) names.insert(mine(i).account, i);
        });
    sweep(
        external.size(), [&](qsizetype e) { names.prefetch(theirs(e).account); },
        [&](qsizetype e) {
            if (nameIn(external[e], theirs(e)) >= 0) return;
            names.insert(theirs(e).account, merged.size());
            append(e);
        });

    // Pass 3. A record identical to an external one has its section and
    // account name, so where only one merged record has that key, it is the
    // only one to compare with, and records are read whole just for that
    // comparison. The texts of the few records that share a key with another
    // are indexed as well. A replacement keeps the key of the record it
    // replaces, and an appended record's key is new, so which keys are shared
    // stays as the sweep below finds it.
    HashIndex keys(most);
    std::vector<bool> keyShared(std::size_t(most), false);  // by the key's first record
    std::vector<qsizetype> sharedRecords;  // every record whose key another one has too
    const auto keyIn = [&](const QString& record, const RecordSummary& summary) {
        return keys.find(summary.key, [&](qsizetype i) {
            return mine(i).sectionIn(merged[i]) == summary.sectionIn(record) &&
                   mine(i).accountIn(merged[i]) == summary.accountIn(record);
        });
    };
    sweep(
        merged.size(), [&](qsizetype i) { keys.prefetch(mine(i).key); },
        [&](qsizetype i) {
            const qsizetype first = keyIn(merged[i], mine(i));
            if (first < 0) {
                keys.insert(mine(i).key, i);
                return;
            }
            if (!keyShared[std::size_t(first)]) {
                keyShared[std::size_t(first)] = true;
                sharedRecords.push_back(first);
            }
            sharedRecords.push_back(i);
        });
    // Made when the first external record with a shared key comes, from the
    // texts those records have then: most bases share no key at all.
    std::optional<HashIndex> sharedTexts;
    const auto textsOfShared = [&]() -> HashIndex& {
        if (!sharedTexts) {
            sharedTexts.emplace(qsizetype(sharedRecords.size()) + external.size());
            for (const qsizetype i : sharedRecords) sharedTexts->insert(hash(merged[i]), i);
        }
        return *sharedTexts;
    };
    const auto replace = [&](qsizetype first, qsizetype e) {
        mergedSummaries[std::size_t(first)] = theirs(e);
        merged[first] = external[e];
        ++outcome.replaced;
    };
    sweep(
        external.size(), [&](qsizetype e) { keys.prefetch(theirs(e).key); },
        [&](qsizetype e) {
            const QString& record = external[e];
            const qsizetype first = keyIn(record, theirs(e));
            if (first < 0) {
                keys.insert(theirs(e).key, merged.size());
                append(e);
            } else if (!keyShared[std::size_t(first)]) {
                if (merged[first] != record) replace(first, e);
            } else {
                HashIndex& texts = textsOfShared();
                const std::uint64_t text = hash(record);
                if (texts.find(text, [&](qsizetype i) { return merged[i] == record; }) >= 0) return;
                texts.erase(hash(merged[first]), first);
                texts.insert(text, first);
                replace(first, e);
            }
        });
    return outcome;
}

}  // namespace vaultrix::exchange
