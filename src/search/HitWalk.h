#pragma once

#include <QtGlobal>
#include <vector>

namespace vaultrix::search {

// Whether record number `a` comes before `b` when both are compared as decimal text, the way the
// search window's sorted hit list keeps them: "10" before "2", and "1" before "10". Neither may
// be negative.
bool precedesInTextOrder(qsizetype a, qsizetype b);

// The hits of one search and the one shown last. The hits are kept in text order; a walk starts
// at the first and wraps around at either end.
class HitWalk {
public:
    HitWalk() = default;
    // Record numbers in any order, each once, found in the records at `revision`
    // (RecordList::revision).
    explicit HitWalk(std::vector<qsizetype> records, quint64 revision = 0);

    // The hits name records by number: once the records have changed (another revision) they
    // may name other records or none, and the walk must start again with a new search.
    bool isStale(quint64 revision) const { return revision != m_revision; }

    const std::vector<qsizetype>& hits() const { return m_hits; }
    qsizetype count() const { return qsizetype(m_hits.size()); }
    bool isEmpty() const { return m_hits.empty(); }
    // With a single hit there is nowhere to walk to: pressing the button searches again.
    bool canWalk() const { return m_hits.size() > 1; }

    // The position in hits() of the hit shown, and its record number (-1 without hits).
    qsizetype cursor() const { return m_cursor; }
    qsizetype current() const;

    // Moves to the next (previous) hit, from the last back to the first (from the first to the
    // last), and gives its record number; -1 without hits.
    qsizetype next();
    qsizetype previous();

private:
    std::vector<qsizetype> m_hits;
    qsizetype m_cursor = 0;
    quint64 m_revision = 0;
};

}  // namespace vaultrix::search
