#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

// What a field's value leads to when it is clicked, and how the main window and the account
// editor colour it so the user sees that before clicking.
namespace vaultrix::ui {

enum class LinkClass {
    Link,     // a web or other address, a mail address, an instant-messaging number
    Program,  // a program to run
    Path,     // a local file or folder
    Plain,    // nothing to open
};

// The first rule that matches wins: an address, then a program file, then a path (a drive path,
// an absolute path or one below the home folder), otherwise plain text.
LinkClass classifyLink(QStringView text);

// The colour a value of that class is shown in; `normal` is the window's own text colour.
QColor linkColour(LinkClass linkClass, const QColor& normal);

// A text that holds "@" and a point with at least one more character after the first point,
// and is not a web or file-transfer address: opened as "mailto:".
bool isMailAddress(QStringView text);

// The page of a number with the instant-messaging service: this followed by the number.
inline constexpr QStringView kInstantMessagingPage = u"https://icq.im/";
// The mark that starts such a number, in exactly these letters.
inline constexpr QStringView kInstantMessagingMark = u"ICQ#:";

// A path as the user wrote it, with a leading "~/" made the home folder.
QString expandHome(const QString& path);

}  // namespace vaultrix::ui
