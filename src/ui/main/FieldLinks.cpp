/*
 * Sorts a field's text into link classes by its prefixes, the characters it contains and its
 * extensions, gives each class its colour, recognises mail addresses and expands a leading "~/".
 */
#include "ui/main/FieldLinks.h"

#include <QDir>
#include <array>

namespace vaultrix::ui {

namespace {

// These are matched as case-insensitive starts; the last entry is the two backslashes that begin a
// network path.
constexpr std::array<QStringView, 15> kLinkStarts = {
    u"http://",   u"https://", u"file://", u"res://",  u"about://",
    u"ftp://",    u"alp://",   u"mailto:", u"mk://",   u"icq#:",
    u"gopher://", u"wais://",  u"www.",    u"telnet:", u"\\\\"};

constexpr std::array<QStringView, 4> kNotMail = {u"ftp://", u"http://", u"www.", u"mk:"};

const QColor kLinkColour(0, 0, 255);
const QColor kProgramColour(24, 124, 3);
const QColor kPathColour(187, 3, 185);

bool containsAnyCase(QStringView text, QStringView part) {
    return text.contains(part, Qt::CaseInsensitive);
}

}  // namespace

LinkClass classifyLink(QStringView text) {
    for (const QStringView start : kLinkStarts) {
        if (text.startsWith(start, Qt::CaseInsensitive)) return LinkClass::Link;
    }
    if (text.contains(u'@') && !containsAnyCase(text, u".exe")) return LinkClass::Link;
    if (containsAnyCase(text, u".com")) return LinkClass::Program;
    if (containsAnyCase(text, u".pif") || containsAnyCase(text, u".exe")) return LinkClass::Program;
    // This catches a drive path: "C:\data" has ":\" at positions 1 and 2.
    if (text.mid(1, 2) == u":\\") return LinkClass::Path;
    if (text.startsWith(u'/') || text.startsWith(u"~/")) return LinkClass::Path;
    return LinkClass::Plain;
}

QColor linkColour(LinkClass linkClass, const QColor& normal) {
    switch (linkClass) {
        case LinkClass::Link:
            return kLinkColour;
        case LinkClass::Program:
            return kProgramColour;
        case LinkClass::Path:
            return kPathColour;
        case LinkClass::Plain:
            break;
    }
    return normal;
}

bool isMailAddress(QStringView text) {
    if (!text.contains(u'@')) return false;
    // Counted from 1, 0 when there is no point: "a@b." leaves nothing after its point.
    const qsizetype point = text.indexOf(u'.') + 1;
    if (text.size() - point <= 1) return false;
    for (const QStringView part : kNotMail) {
        if (containsAnyCase(text, part)) return false;
    }
    return true;
}

QString expandHome(const QString& path) {
    // mid(1) keeps the slash, so "~/x" becomes the home path followed by "/x".
    if (path.startsWith(QStringLiteral("~/"))) return QDir::homePath() + path.mid(1);
    return path;
}

}  // namespace vaultrix::ui
