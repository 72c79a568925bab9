#pragma once

#include <QString>
#include <QStringView>

#include "storage/AppState.h"

namespace vaultrix::storage {

// Slot 6 of the bases this build creates.
inline constexpr QStringView kNewBaseMarker = u"Vaultrix base. Do not edit!";
inline constexpr QStringView kCannotReplaceOpenBase =
    u"Не могу перезаписать текущую открытую базу!";

// The state of a freshly made base at `path`: the default settings, the given cipher and master
// password (empty: the built-in one, so it opens without a prompt), and one sample account
// showing what goes where. Folder and screen come from `current`.
AppState newBaseState(const QString& path, const QString& masterPassword, const QString& algorithm,
                      const AppState& current);

enum class CreateStatus {
    Created,
    OpenBase,     // the path names the open base: kCannotReplaceOpenBase
    WriteFailed,  // the system's text says why; whatever was at the path stays
};

struct CreateResult {
    CreateStatus status = CreateStatus::Created;
    QString message;  // what went wrong, for the user; empty when created

    bool ok() const { return status == CreateStatus::Created; }
};

// Writes such a base to `path` in one step, replacing whatever file was there, so a failed write
// leaves that file whole. The base `current` has open is never replaced, whatever spelling of
// its path names it.
CreateResult createBase(const QString& path, const QString& masterPassword,
                        const QString& algorithm, const AppState& current);

}  // namespace vaultrix::storage
