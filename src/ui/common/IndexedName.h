#pragma once

#include <QString>

namespace vaultrix::ui {

// The object name of a control that is one of an array, as tests find it: "Im(3)", "Cmd(0)".
inline QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace vaultrix::ui
