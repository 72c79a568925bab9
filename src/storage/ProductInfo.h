#pragma once

#include <QStringView>

namespace vaultrix::storage {

// The program's name: window captions, message boxes without a title of their own, printouts
// and generated lists.
inline constexpr QStringView kProductName = u"Vaultrix";

// The program's web page, named in generated lists, exported pages and the menus. The project has
// none: where it would be named, nothing is, and no link leads nowhere.
inline constexpr QStringView kProductPage = u"";

}  // namespace vaultrix::storage
