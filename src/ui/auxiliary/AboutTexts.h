#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace vaultrix::ui {

// The author's address of the About window's mail link; the project has none, and then the window
// shows no mail link.
inline constexpr QStringView kAuthorMail = u"";

// "Версия:  2.7.6" for the running build.
QString versionLine();

// The build time in the window's form: "ddd, d MMM yyyy h:mm:ss GMT", the names of days and
// months in `locale`'s language.
QString buildDateText(long long seconds, const QLocale& locale);

// The two lines the program keeps enciphered, as the window shows them.
QString aboutLine(int which, const QString& programKey);

// The mail link: the author's address with a subject naming this program and its version.
QString authorMailLink();

}  // namespace vaultrix::ui
