#pragma once

#include <QString>

namespace vaultrix::ui {

inline constexpr int kTipCount = 20;

// Tip `index` (0 to 19). Tip 0 shows how to start the generator alone, with the running
// program's file name.
QString tipText(int index, const QString& programFileName);

// The tip a random number from [0, 1) picks: the number times 19, rounded half to even, so the
// first and the last tip come half as often as the others.
int tipFromUnit(double unit);

// The tip after and before `index`, going round.
int nextTip(int index);
int previousTip(int index);

}  // namespace vaultrix::ui
