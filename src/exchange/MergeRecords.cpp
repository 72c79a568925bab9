#include "exchange/MergeRecords.h"

#include <vector>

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
// which in a large base would wait on main memory record by record.
struct RecordSummary {
    std::uint64_t section, account, key, text;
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
    return {sectionHash,   accountHash,    hash(sectionHash, accountHash),
            hash(record),  section.size(), accountFrom,
            account.size()};
}

std::vector<RecordSummary> summariesOf(const QStringList& records, qsizetype room,
                                       const TextHash& hash) {
    std::vector<RecordSummary> summaries;
    summaries.reserve(std::size_t(room));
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

    // Pass 3: every text the merged list holds (with repeats), and where each
    // key first occurs. A replacement keeps the key of the record it replaces.
    HashIndex texts(most);
    HashIndex keys(most);
    const auto keyIn = [&](const QString& record, const RecordSummary& summary) {
        return keys.find(summary.key, [&](qsizetype i) {
            return mine(i).sectionIn(merged[i]) == summary.sectionIn(record) &&
                   mine(i).accountIn(merged[i]) == summary.accountIn(record);
        });
    };
    const auto ahead = [&](const RecordSummary& summary) {
        texts.prefetch(summary.text);
        keys.prefetch(summary.key);
    };
    sweep(
        merged.size(), [&](qsizetype i) { ahead(mine(i)); },
        [&](qsizetype i) {
            texts.insert(mine(i).text, i);
            if (keyIn(merged[i], mine(i)) < 0) keys.insert(mine(i).key, i);
        });
    sweep(
        external.size(), [&](qsizetype e) { ahead(theirs(e)); },
        [&](qsizetype e) {
            const QString& record = external[e];
            const RecordSummary& summary = theirs(e);
            if (texts.find(summary.text, [&](qsizetype i) { return merged[i] == record; }) >= 0)
                return;
            const qsizetype first = keyIn(record, summary);
            if (first < 0) {
                keys.insert(summary.key, merged.size());
                texts.insert(summary.text, merged.size());
                append(e);
            } else {
                texts.erase(mine(first).text, first);
                texts.insert(summary.text, first);
                mergedSummaries[std::size_t(first)] = summary;
                merged[first] = record;
                ++outcome.replaced;
            }
        });
    return outcome;
}

}  // namespace vaultrix::exchange
