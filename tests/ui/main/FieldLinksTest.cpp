/*
 * Checks the main window's link helpers against fixed inputs: how a field's text is sorted into a
 * link, program, path or plain class, the colour each class gets, which texts count as mail
 * addresses, and how a leading "~/" becomes the home folder.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "QtPrinters.h"
#include "ui/main/FieldLinks.h"

using vaultrix::ui::classifyLink;
using vaultrix::ui::LinkClass;

namespace {

// The table runs in order and each row names its text on failure, so a broken case is reported by
// its input rather than by index.
TEST(FieldLinks, FirstMatchingRuleDecidesTheClass) {
    const struct {
        const char* text;
        LinkClass expected;
    } cases[] = {
        {"https://example.org", LinkClass::Link},
        {"HTTP://EXAMPLE.ORG", LinkClass::Link},
        {"mailto:someone", LinkClass::Link},
        {"user@example.org", LinkClass::Link},
        {"icq#:12345", LinkClass::Link},
        {"\\\\server\\share", LinkClass::Link},
        // The link test comes before the program test.
        {"www.example.com", LinkClass::Link},
        {"notepad.exe", LinkClass::Program},
        {"RUN.COM", LinkClass::Program},
        {"old.pif", LinkClass::Program},
        // "@" with ".exe" is a program, not an address.
        {"me@host.exe", LinkClass::Program},
        {"C:\\Windows", LinkClass::Path},
        {"C:/Windows", LinkClass::Plain},
        {"/home/user/notes.txt", LinkClass::Path},
        {"~/Documents", LinkClass::Path},
        {"~user", LinkClass::Plain},
        {"just a login", LinkClass::Plain},
        {"", LinkClass::Plain},
    };
    // Each row is converted from UTF-8 so that the non-ASCII cases are compared as real
    // characters.
    for (const auto& c : cases) {
        EXPECT_EQ(classifyLink(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

// Only the plain class keeps the caller's colour; the other three get fixed colours whatever
// colour is passed in.
TEST(FieldLinks, ColoursByClass) {
    const QColor normal(10, 20, 30);
    EXPECT_EQ(linkColour(LinkClass::Link, normal), QColor(0, 0, 255));
    EXPECT_EQ(linkColour(LinkClass::Program, normal), QColor(24, 124, 3));
    EXPECT_EQ(linkColour(LinkClass::Path, normal), QColor(187, 3, 185));
    EXPECT_EQ(linkColour(LinkClass::Plain, normal), normal);
}

TEST(FieldLinks, MailAddressNeedsTwoCharactersAfterItsFirstPointOrNoPoint) {
    const struct {
        const char* text;
        bool mail;
    } cases[] = {
        {"user@example.org", true},
        {"user@host", true},
        {"user@host.", false},
        {"first.last@host", true},
        {"a.b@c", true},
        {"user@www.example.org", false},
        {"ftp://user@host.org", false},
        {"http://user@host.org", false},
        {"MK:@thing.chm", false},
        {"plain.text", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vaultrix::ui::isMailAddress(QString::fromUtf8(c.text)), c.mail) << c.text;
    }
}

// Only a leading "~/" is expanded: a "~" inside a path, or "~" followed by a user name, stays as
// typed.
TEST(FieldLinks, HomePathsStartInTheHomeFolder) {
    EXPECT_EQ(vaultrix::ui::expandHome("~/a/b"), QDir::homePath() + "/a/b");
    EXPECT_EQ(vaultrix::ui::expandHome("/etc/~/x"), "/etc/~/x");
    EXPECT_EQ(vaultrix::ui::expandHome("~user/x"), "~user/x");
}

}  // namespace
