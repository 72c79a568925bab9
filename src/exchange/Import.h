#pragma once

#include <QString>
#include <QStringView>

#include "storage/SettingsSlots.h"

// Replacing the open base by another base file, current or old format. Nothing is merged: the
// chosen file is copied over the open base's file and the program is started again on it, so the
// ordinary opening (old-format conversion included) does the rest. Starting again is the caller's
// part; this module only puts the file in place.
namespace vaultrix::exchange {

inline constexpr QStringView kImportQuestion =
    u"Импортируемая база заместит собой текущую.\r\n"
    u"Все данные в текущей базе будут утеряны. \r\n"
    u"Продолжать операцию импорта?";

inline constexpr QStringView kImportErrorTitle = u"Error";
inline constexpr QStringView kImportFileMissing = u"Такой файл не существует!";
inline constexpr QStringView kImportImpossible =
    u"Импорт невозможен, вероятно программа запущена с неперезаписываемого носителя либо "
    u"отсутствует доступ к файлу базы";

// Whether the question comes first: the import flag of the confirmations in slot 20.
bool importNeedsQuestion(const storage::SettingsSlots& settings);

enum class ImportStatus {
    Copied,   // the open base's file now holds the chosen file: restart on it
    Missing,  // "Такой файл не существует!"
    NotABase,  // neither a current nor an old-format base: "Неизвестный формат базы!"
    Failed,  // "Импорт невозможен, ...": the open base stays as it was
};

struct ImportResult {
    ImportStatus status = ImportStatus::Copied;
    QString message;  // empty when copied; shown with the error icon, system-modal
    QString title;    // "Error" with every message
    QString error;    // the system's description behind Failed, for logs and the command line

    bool ok() const { return status == ImportStatus::Copied; }
};

// Puts the bytes of `chosenPath` in place of `basePath`. The replacement is atomic: on any
// failure the open base's file is exactly what it was, never a part of either file.
ImportResult importBase(const QString& basePath, const QString& chosenPath);

}  // namespace vaultrix::exchange
