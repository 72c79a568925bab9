/*
 * Three shared file-dialog filters, each a caption and a wildcard: bases in .dat files, bases in
 * the older .ini form, and every file.
 */
#pragma once

#include "platform/Dialogs.h"

// The type lists the windows' file dialogs share.
namespace vaultrix::ui {

inline const platform::FileFilter kBasesFilter{QStringLiteral("Базы программы  *.dat"),
                                               QStringLiteral("*.dat")};
inline const platform::FileFilter kOldBasesFilter{QStringLiteral("Базы программы(Old)   *.ini"),
                                                  QStringLiteral("*.ini")};
inline const platform::FileFilter kAllFilesFilter{QStringLiteral("Все"), QStringLiteral("*.*")};

}  // namespace vaultrix::ui
