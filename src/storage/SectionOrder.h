#pragma once

#include <QStringList>

namespace vaultrix::storage {

// Puts section names in the order a Russian reader expects: letter case does not count and Ё is
// read as Е ("Ёлка" before "Жук"), the rest by code point. The order is fixed, whatever the
// machine's locale, because the base stores the selected section by its place in this order.
// Names that still tie keep a fixed order as well: Е before Ё, then by exact code points.
void sortSections(QStringList& names);

}  // namespace vaultrix::storage
