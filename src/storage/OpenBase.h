#pragma once

#include <QString>
#include <QStringView>

#include "storage/AppState.h"
#include "storage/GetSettings.h"

// Opening a base, the one way every part of the program does it: format check (an old base is
// converted), settings, master password, records. The steps stop at the first failure and say
// which it was; the caller shows the message and ends the program where that is the rule.
namespace vaultrix::storage {

inline constexpr QStringView kWrongPassword = u"Пароль не верный!";

// Reads the format and the settings of the base at `path` into `state`; no password needed.
OpenResult openSettings(AppState& state, const QString& path,
                        OldVersionCopy copy = OldVersionCopy::Write);

// With the settings read: takes `password` as the master password and, when it opens the base,
// reads the records. After a wrong one the records are as they were and MasterPassword holds
// the wrong password, for the failed-attempt log.
OpenResult unlockBase(AppState& state, QStringView password);

// Both steps.
OpenResult openBase(AppState& state, const QString& path, QStringView password,
                    OldVersionCopy copy = OldVersionCopy::Write);

}  // namespace vaultrix::storage
