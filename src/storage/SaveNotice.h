#pragma once

#include <QString>

#include "storage/GetSettings.h"

// The one reading of a save's result for the user: the words for it, and what the windows'
// caption says after it. The windows and the terminal tool show these; none words its own.
namespace vaultrix::storage {

inline constexpr QStringView kChangedElsewhere =
    u"Базу изменила другая программа: у неё теперь другой пароль, шифр или формат. Изменения "
    u"не сохранены, чтобы не испортить базу; они остались в памяти. Сохраните их в отдельный "
    u"файл базы, затем откройте базу заново.";

// What the user is to read after a save, empty when nothing: the cause of a
// failed write, or where the original file was kept. The read-only mode has
// no message; the windows' caption and the terminal tool's refusal say it.
QString saveNotice(const SaveResult& result);

// Why the change was not written, for a message that goes on to say what follows from that;
// empty when the save wrote it, had nothing to write, or met the read-only mode.
QString saveFailureCause(const SaveResult& result);

// Whether the change waits in memory because this save could not write it.
bool saveFailed(const SaveResult& result);

// Whether the windows' caption says " (RO-mode!)" after this save: the file could not be written.
bool captionShowsReadOnly(const SaveResult& result);

}  // namespace vaultrix::storage
