#pragma once

#include <QStringView>

namespace vaultrix::storage {

// The program's name: window captions, message boxes without a title of their own, printouts
// and generated lists.
inline constexpr QStringView kProductName = u"Vaultrix";

// The program's web page, named in generated lists, exported pages and the menus.
inline constexpr QStringView kProductPage = u"https://vaultrix.example.org";

}  // namespace vaultrix::storage
