#include "storage/SectionOrder.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace vaultrix::storage {

namespace {

struct SectionKey {
    QString letters;  // case-folded, Ё as Е
    QString folded;   // case-folded
    QString name;
};

bool operator<(const SectionKey& a, const SectionKey& b) {
    return std::tie(a.letters, a.folded, a.name) < std::tie(b.letters, b.folded, b.name);
}

SectionKey sectionKey(QString name) {
    QString folded = name.toCaseFolded();
    QString letters = folded;
    letters.replace(u'ё', u'е');
    return {std::move(letters), std::move(folded), std::move(name)};
}

}  // namespace

void sortSections(QStringList& names) {
    // The keys are made once each rather than on every comparison of the sort.
    std::vector<SectionKey> keys;
    keys.reserve(size_t(names.size()));
    for (QString& name : names) keys.push_back(sectionKey(std::move(name)));
    std::sort(keys.begin(), keys.end());
    for (qsizetype i = 0; i < names.size(); ++i) names[i] = std::move(keys[size_t(i)].name);
}

}  // namespace vaultrix::storage
