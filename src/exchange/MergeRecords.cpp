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
// the tables hold only numbers. The key is section and account name as a
// pair, not their concatenation: section "ab" with account "c" must not match
// section "a" with account "bc", or the external record would overwrite an
// unrelated account.
struct RecordSummary {
    std::uint64_t section, account, key;
    // Where the section's characters start in the merge's copy of the names
    // (the account name follows them), and how many there are of each.
    qsizetype from, sectionLength, accountLength;
};

// The section and account name of every record of both lists, one after
// another, copied while the records are summarised. Confirming a table's
// match reads them here, not in the records: in a large base each record's
// text lies in main memory, and every pass that went back to it would wait
// on it again record by record. A record's text is read again only where its
// whole text matters (see the third pass).
class Names {
public:
    // With room for names of the usual length: growing the copy while it is made would move it
    // to fresh memory again and again. Longer names still fit; the copy grows for them.
    explicit Names(qsizetype records) { m_chars.reserve(std::size_t(records) * kUsualChars); }

    RecordSummary summarise(QStringView record, const TextHash& hash) {
        // A record with no field after its section has an empty account name.
        static_assert(storage::kSectionField == 0 && storage::kAccountNameField == 1);
        const qsizetype sectionEnd = record.indexOf(kFieldSeparator);
        const QStringView section = sectionEnd < 0 ? record : record.first(sectionEnd);
        QStringView account;
        if (sectionEnd >= 0) {
            account = record.sliced(sectionEnd + 1);
            const qsizetype accountEnd = account.indexOf(kFieldSeparator);
            if (accountEnd >= 0) account.truncate(accountEnd);
        }
        const qsizetype from = qsizetype(m_chars.size());
        m_chars.insert(m_chars.end(), section.utf16(), section.utf16() + section.size());
        m_chars.insert(m_chars.end(), account.utf16(), account.utf16() + account.size());
        const std::uint64_t sectionHash = hash(section);
        const std::uint64_t accountHash = hash(account);
        return {sectionHash, accountHash,    hash(sectionHash, accountHash),
                from,        section.size(), account.size()};
    }

    QStringView sectionOf(const RecordSummary& summary) const {
        return QStringView(m_chars.data() + summary.from, summary.sectionLength);
    }
    QStringView accountOf(const RecordSummary& summary) const {
        return QStringView(m_chars.data() + summary.from + summary.sectionLength,
                           summary.accountLength);
    }

private:
    static constexpr std::size_t kUsualChars = 32;  // of a section and an account name together

    std::vector<char16_t> m_chars;
};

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
    const TextHash hash;
    Names names(most);
    // Kept beside `merged`, entry for entry. Each open record is copied and
    // summarised in one go, so its text is fetched from memory once.
    std::vector<RecordSummary> mergedSummaries;
    crypto::reserveFresh(mergedSummaries, std::size_t(most));
    for (const QString& record : current) {
        merged.append(record);
        mergedSummaries.push_back(names.summarise(record, hash));
    }
    std::vector<RecordSummary> externalSummaries;
    crypto::reserveFresh(externalSummaries, std::size_t(external.size()));
    for (const QString& record : external)
        externalSummaries.push_back(names.summarise(record, hash));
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
    const auto sectionIn = [&](const RecordSummary& summary) {
        return sections.find(summary.section, [&](qsizetype i) {
            return names.sectionOf(mine(i)) == names.sectionOf(summary);
        });
    };
    sweep(
        current.size(), [&](qsizetype i) { sections.prefetch(mine(i).section); },
        [&](qsizetype i) {
            if (sectionIn(mine(i)) < 0) sections.insert(mine(i).section, i);
        });
    sweep(
        external.size(), [&](qsizetype e) { sections.prefetch(theirs(e).section); },
        [&](qsizetype e) {
            if (sectionIn(theirs(e)) < 0) append(e);
        });

    // Pass 2: the records of account names no merged record has.
    HashIndex accounts(most);
    const auto nameIn = [&](const RecordSummary& summary) {
        return accounts.find(summary.account, [&](qsizetype i) {
            return names.accountOf(mine(i)) == names.accountOf(summary);
        });
    };
    sweep(
        merged.size(), [&](qsizetype i) { accounts.prefetch(mine(i).account); },
        [&](qsizetype i) {
            if (nameIn(mine(i)) < 0) accounts.insert(mine(i).account, i);
        });
    sweep(
        external.size(), [&](qsizetype e) { accounts.prefetch(theirs(e).account); },
        [&](qsizetype e) {
            if (nameIn(theirs(e)) >= 0) return;
            accounts.insert(theirs(e).account, merged.size());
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
    const auto keyIn = [&](const RecordSummary& summary) {
        return keys.find(summary.key, [&](qsizetype i) {
            return names.sectionOf(mine(i)) == names.sectionOf(summary) &&
                   names.accountOf(mine(i)) == names.accountOf(summary);
        });
    };
    sweep(
        merged.size(), [&](qsizetype i) { keys.prefetch(mine(i).key); },
        [&](qsizetype i) {
            const qsizetype first = keyIn(mine(i));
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
            const qsizetype first = keyIn(theirs(e));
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
