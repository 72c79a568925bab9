#pragma once

#include <QDateTime>
#include <QIODevice>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

#include "generator/GeneratorTemplate.h"
#include "generator/UserMessage.h"

// A list of generated passwords saved as a text file: a header (what it is, when it was made, the
// program's page when it has one) and an empty line, then one password per line, in
// windows-1251 with CR LF line ends.
namespace vaultrix::generator {

inline constexpr QStringView kDefaultListFileName = u"PassList.txt";
inline constexpr QStringView kListWriteTitle = u"Генерация в файл";
inline constexpr QStringView kListWriteError = u"Ошибка доступа к ";

// Why a list cannot be made with `settings`: characters of the include list or the mask that the
// list's code page lacks would be written as "?". Nothing when every character can be written.
std::optional<UserMessage> unwritableCharacters(const GenerationSettings& settings);

// The lines before the passwords; date and time in the locale's short formats.
QStringList passwordListHeader(int count, const QDateTime& now,
                               const QLocale& locale = QLocale::system());

// Writes the header and `count` lines taken from `nextPassword` to a device open for writing.
// False as soon as a write fails; the lines written before stay.
bool writePasswordList(QIODevice& device, int count, const QDateTime& now,
                       const std::function<QString()>& nextPassword);

// The same into a file, created (readable by its owner only) or replaced. Gives the message to
// show when the file could not be created or written.
std::optional<UserMessage> writePasswordList(const QString& path, int count, const QDateTime& now,
                                             const std::function<QString()>& nextPassword);

}  // namespace vaultrix::generator
