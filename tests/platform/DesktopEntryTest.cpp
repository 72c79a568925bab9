#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "platform/DesktopEntry.h"

using namespace vaultrix::platform;

namespace {

TEST(DesktopExec, SplitsQuotedArgumentsAndDropsFieldCodes) {
    const struct {
        QString exec;
        QStringList arguments;
    } cases[] = {
        {"vaultrix", {"vaultrix"}},
        {"  vaultrix   -t  ", {"vaultrix", "-t"}},
        {"\"/opt/my app/vx\" \"a b\"", {"/opt/my app/vx", "a b"}},
        {"vx \"say \\\"hi\\\" \\$HOME \\`x\\` \\\\\"", {"vx", "say \"hi\" $HOME `x` \\"}},
        {"vx %f %U --file=%u", {"vx", "--file="}},
        {"vx 100%% %%f", {"vx", "100%", "%f"}},
        {"vx \"\"", {"vx", ""}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitExec(c.exec), c.arguments) << c.exec;
}

TEST(DesktopExec, QuotesWhatNeedsQuotingAndSplitsBackTheSame) {
    const QStringList argumentLists[] = {
        {"/opt/vx/vaultrix"},
        {"/opt/my app/vx", "-t", "/home/u/base.dat"},
        {"vx", "$HOME", "a;b", "it's", "`cmd`", "back\\slash", "\"quoted\""},
        {"vx", "50%", "%f", ""},
        {"vx", "строка с пробелом"},
    };
    for (const QStringList& arguments : argumentLists) {
        const QString exec = joinExec(arguments);
        EXPECT_EQ(splitExec(exec), arguments) << exec;
        // The value as it lands in the file, and back.
        EXPECT_EQ(splitExec(unescapeDesktopValue(escapeDesktopValue(exec))), arguments) << exec;
    }
    EXPECT_EQ(joinExec({"/opt/vx/vaultrix", "-t"}), "/opt/vx/vaultrix -t");
    EXPECT_EQ(joinExec({"vx", "a b", "$x", "50%"}), "vx \"a b\" \"\\$x\" 50%%");
}

TEST(DesktopValue, EscapesRoundTrip) {
    const QString values[] = {"plain", " leading blank", "two\nlines\tand\r", "back\\slash", ""};
    for (const QString& value : values) {
        EXPECT_EQ(unescapeDesktopValue(escapeDesktopValue(value)), value) << value;
    }
    EXPECT_EQ(escapeDesktopValue(" a\\b\n"), "\\sa\\\\b\\n");
    // An escape the rules do not know stays as written.
    EXPECT_EQ(unescapeDesktopValue("a\\;b\\"), "a\\;b\\");
}

TEST(DesktopEntry, ReadsOnlyTheMainGroup) {
    DesktopEntry entry;
    ASSERT_TRUE(
        entry.parse("[Desktop Action X]\nExec=other\n[Desktop Entry]\nName=Main\n"
                    "[Desktop Action Y]\nIcon=y\n"));
    EXPECT_EQ(entry.value("Name"), "Main");
    EXPECT_FALSE(entry.contains("Exec"));
    EXPECT_FALSE(entry.contains("Icon"));

    entry.setValue("Icon", "main");
    EXPECT_EQ(entry.text(),
              "[Desktop Action X]\nExec=other\n[Desktop Entry]\nName=Main\n"
              "Icon=main\n[Desktop Action Y]\nIcon=y\n");
}

TEST(DesktopEntry, SettingAKeyDropsItsTranslationsAndRemovingDropsAll) {
    DesktopEntry entry;
    ASSERT_TRUE(entry.parse("[Desktop Entry]\nName=A\nName[ru]=Б\nComment=c\nComment[de]=d\n"));
    entry.setValue("Name", "X");
    entry.remove("Comment");
    EXPECT_EQ(entry.text(), "[Desktop Entry]\nName=X\n");
}

TEST(DesktopEntry, TextWithoutTheMainGroupIsRefused) {
    DesktopEntry entry;
    EXPECT_FALSE(entry.parse("Name=Loose\n"));
    EXPECT_FALSE(entry.parse(QString()));
    EXPECT_EQ(entry.text(), "[Desktop Entry]\n");
}

}  // namespace
