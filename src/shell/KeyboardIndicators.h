#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "platform/SystemInfo.h"

// What the three small keyboard labels of the master password window show: the active layout as
// a two- or three-letter code, and whether Caps Lock and Num Lock are on.
namespace vaultrix::shell {

struct LayoutIndicator {
    QString text;
    QColor background;
};

// The name of the layout's driver file the layout code stands for ("KBDUS.DLL"), from which the
// indicator takes its letters; empty when the layout has no code.
QString layoutFileName(const QString& layoutCode);

// "RU" on blue, "US" and "UK" as "EN" on purple, other codes on purple, and "??" on brown when
// the layout is unknown or cannot be read.
LayoutIndicator layoutIndicator(const std::optional<platform::KeyboardLayout>& layout);

// Green when the lock key is on, grey when it is off.
QColor lockKeyColour(bool on);

// The indicators' text colour.
inline const QColor kIndicatorText{255, 255, 255};

}  // namespace vaultrix::shell
