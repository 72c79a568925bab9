#include "search/HitWalk.h"

#include <algorithm>
#include <compare>
#include <utility>

namespace vaultrix::search {

namespace {

// A number's place in text order: its digits left-aligned in a 19-digit field (so "2" reads as
// 2000..., after "10" at 1000...), and then its length, which puts a prefix such as "1" before
// "10" and "100". Nineteen digits hold every qsizetype, and the padded value stays below 10^19,
// so it fits in 64 bits.
struct TextOrderKey {
    quint64 padded;
    int digits;
    auto operator<=>(const TextOrderKey&) const = default;
};

TextOrderKey textOrderKey(qsizetype number) {
    constexpr int kFieldDigits = 19;
    auto value = quint64(number);
    int digits = 1;
    for (quint64 rest = value; rest >= 10; rest /= 10) ++digits;
    for (int pad = digits; pad < kFieldDigits; ++pad) value *= 10;
    return {value, digits};
}

}  // namespace

bool precedesInTextOrder(qsizetype a, qsizetype b) { return textOrderKey(a) < textOrderKey(b); }

HitWalk::HitWalk(std::vector<qsizetype> records, quint64 revision) : m_revision(revision) {
    // The keys are made once each rather than on every comparison of the sort.
    std::vector<std::pair<TextOrderKey, qsizetype>> keyed;
    keyed.reserve(records.size());
    for (const qsizetype record : records) keyed.emplace_back(textOrderKey(record), record);
    std::sort(keyed.begin(), keyed.end());
    m_hits.reserve(keyed.size());
    for (const auto& entry : keyed) m_hits.push_back(entry.second);
}

qsizetype HitWalk::current() const { return m_hits.empty() ? -1 : m_hits[size_t(m_cursor)]; }

qsizetype HitWalk::next() {
    if (m_hits.empty()) return -1;
    m_cursor = m_cursor + 1 == count() ? 0 : m_cursor + 1;
    return current();
}

qsizetype HitWalk::previous() {
    if (m_hits.empty()) return -1;
    m_cursor = (m_cursor == 0 ? count() : m_cursor) - 1;
    return current();
}

}  // namespace vaultrix::search
