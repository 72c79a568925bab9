#pragma once

#include <QString>
#include <QStringView>

namespace vaultrix::ui {

// The user's manual ships as one HTML page beside the program: next to the executable in a
// build or portable folder, under share/vaultrix once installed.
inline constexpr QStringView kManualFileName = u"vaultrix-manual.html";

// Where the manual of the program in `programFolder` is; empty when it is not there.
QString manualPath(const QString& programFolder);

}  // namespace vaultrix::ui
