#pragma once

#include <QStringView>

namespace vaultrix::storage {

// The program's name: window captions, message boxes without a title of their own, printouts
// and generated lists.
inline constexpr QStringView kProductName = u"Vaultrix";

// The name the desktop knows the program by: its menu entry is "<id>.desktop", the shortcuts the
// program writes carry the same id, and its windows say it too, so docks and task bars show one
// program with one icon.
inline constexpr QStringView kDesktopId = u"org.example.vaultrix";

// The program's icon in the desktop's icon theme.
inline constexpr QStringView kIconName = u"vaultrix";

// The program's web page, named in generated lists, exported pages and the menus. The project has
// none: where it would be named, nothing is, and no link leads nowhere.
inline constexpr QStringView kProductPage = u"";

}  // namespace vaultrix::storage
