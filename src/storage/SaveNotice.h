#pragma once

#include <QString>

#include "storage/GetSettings.h"

namespace vaultrix::storage {

inline constexpr QStringView kChangedElsewhere =
    u"Базу изменила другая программа: у неё теперь другой пароль, шифр или формат. Изменения "
    u"не сохранены, чтобы не испортить базу; они остались в памяти. Сохраните их в отдельный "
    u"файл базы, затем откройте базу заново.";

// What the user is to read after a save, empty when nothing: the cause of a
// failed write, or where the original file was kept. The read-only mode has
// no message; the windows' caption and the terminal tool's refusal say it.
QString saveNotice(const SaveResult& result);

}  // namespace vaultrix::storage
