#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include "Eventually.h"

// Reading the X clipboard the way another program does, and waiting for what it should hold.
namespace vaultrix::test {

// The clipboard's text as xclip reads it; `extra` asks for another target (-t TARGETS).
inline QString xClipboard(const QStringList& extra = {}) {
    QProcess xclip;
    xclip.start("xclip", QStringList{"-o", "-selection", "clipboard"} + extra);
    xclip.waitForFinished(5000);
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

}  // namespace vaultrix::test
