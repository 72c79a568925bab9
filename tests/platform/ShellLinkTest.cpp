#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "QtPrinters.h"
#include "TempFiles.h"
#include "platform/ShellLink.h"

using namespace vaultrix::platform;
using vaultrix::test::readFile;
using vaultrix::test::unixMode;
using vaultrix::test::writeFile;

namespace {

class ShellLinkTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(ShellLinkTest, EveryMemberSurvivesASaveAndALoad) {
    ShellLink link;
    link.setPath("/opt/Мой Vaultrix/vaultrix");
    link.setArguments("-t \"/home/u/my bases/base.dat\" 100%");
    link.setDescription("Vaultrix");
    link.setWorkingDirectory("/opt/Мой Vaultrix/");
    link.SetIconInfo("/opt/Мой Vaultrix/vaultrix.png", 2);
    link.setHotKey(0x0656);
    link.setShowCommand(7);
    ASSERT_TRUE(link.Save(path("autostart/vaultrix.desktop"))) << link.errorString();

    ShellLink read;
    ASSERT_TRUE(read.Load(path("autostart/vaultrix.desktop"))) << read.errorString();
    EXPECT_EQ(read.Path(), "/opt/Мой Vaultrix/vaultrix");
    EXPECT_EQ(read.Arguments(), "-t \"/home/u/my bases/base.dat\" 100%");
    EXPECT_EQ(read.Description(), "Vaultrix");
    EXPECT_EQ(read.WorkingDirectory(), "/opt/Мой Vaultrix/");
    EXPECT_EQ(read.GetIconInfo().path, "/opt/Мой Vaultrix/vaultrix.png");
    EXPECT_EQ(read.GetIconInfo().index, 2);
    EXPECT_EQ(read.HotKey(), 0x0656);
    EXPECT_EQ(read.ShowCommand(), 7);
}

TEST_F(ShellLinkTest, WritesAnEntryThatLaunchersUnderstand) {
    ShellLink link;
    link.setPath("/opt/vx app/vaultrix");
    link.setDescription("Vaultrix");
    link.setWorkingDirectory("/opt/vx app/");
    link.SetIconInfo("/opt/vx app/vaultrix.png", 0);
    ASSERT_TRUE(link.Save(path("Desktop/vaultrix.desktop")));
    EXPECT_EQ(readFile(path("Desktop/vaultrix.desktop")),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Vaultrix\n"
              "Comment=Vaultrix\n"
              "Exec=\"/opt/vx app/vaultrix\"\n"
              "Terminal=false\n"
              "Path=/opt/vx app/\n"
              "Icon=/opt/vx app/vaultrix.png\n");
    // Desktops start only launchers marked executable.
    EXPECT_EQ(unixMode(path("Desktop/vaultrix.desktop")) & 0100, 0100);
}

TEST_F(ShellLinkTest, ReadsEntriesWrittenByOtherPrograms) {
    ASSERT_TRUE(
        writeFile(path("editor.desktop"),
                  "# made by hand\n"
                  "[Desktop Entry]\r\n"
                  "Name=Editor\n"
                  "Name[ru]=Редактор\n"
                  "Comment = \\sEdits\\stext\n"
                  "Exec=\"/usr/local/bin/my editor\" --new-window %U \"a \\\\\\\\ b\" 50%%\n"
                  "Type=Application\n"
                  "\n"
                  "[Desktop Action New]\n"
                  "Exec=editor --new\n"));
    ShellLink link;
    ASSERT_TRUE(link.Load(path("editor.desktop")));
    EXPECT_EQ(link.Path(), "/usr/local/bin/my editor");
    EXPECT_EQ(link.Arguments(), "--new-window \"a \\ b\" 50%");
    EXPECT_EQ(link.Description(), " Edits text");
    EXPECT_EQ(link.WorkingDirectory(), "");
    EXPECT_EQ(link.ShowCommand(), ShellLink::kShowNormal);
}

TEST_F(ShellLinkTest, SavingKeepsWhatItDoesNotChange) {
    ASSERT_TRUE(writeFile(path("app.desktop"),
                          "# made by hand\n"
                          "[Desktop Entry]\n"
                          "Name=Old\n"
                          "Name[ru]=Старое\n"
                          "Exec=old\n"
                          "Categories=Utility;\n"
                          "\n"
                          "[Desktop Action New]\n"
                          "Exec=old --new\n"));
    ShellLink link;
    ASSERT_TRUE(link.Load(path("app.desktop")));
    link.setPath("/opt/new");
    link.setDescription("Новое");
    ASSERT_TRUE(link.Save());
    EXPECT_EQ(readFile(path("app.desktop")),
              "# made by hand\n"
              "[Desktop Entry]\n"
              "Name=Новое\n"
              "Exec=/opt/new\n"
              "Categories=Utility;\n"
              "Type=Application\n"
              "Comment=Новое\n"
              "Terminal=false\n"
              "\n"
              "[Desktop Action New]\n"
              "Exec=old --new\n");
}

TEST_F(ShellLinkTest, ALinkEntryPointsAtItsUrl) {
    ASSERT_TRUE(writeFile(path("docs.desktop"),
                          "[Desktop Entry]\nType=Link\nName=Docs\n"
                          "URL=file:///home/u/%D0%94%D0%BE%D0%BA%D0%B8/report.txt\n"));
    ShellLink link;
    ASSERT_TRUE(link.Load(path("docs.desktop")));
    EXPECT_EQ(link.Path(), "/home/u/Доки/report.txt");

    link.setPath("/srv/other.txt");
    ASSERT_TRUE(link.Save());
    ShellLink again;
    ASSERT_TRUE(again.Load(path("docs.desktop")));
    EXPECT_EQ(again.Path(), "/srv/other.txt");
}

TEST_F(ShellLinkTest, LoadFailsOnWhatIsNoShortcutAndKeepsTheMembers) {
    ASSERT_TRUE(writeFile(path("notes.lnk"), QByteArray("L\0\0\0\x01\x14\x02\0", 8)));
    ShellLink link;
    link.setPath("/kept");
    EXPECT_FALSE(link.Load(path("notes.lnk")));
    EXPECT_FALSE(link.errorString().isEmpty());
    EXPECT_FALSE(link.Load(path("missing.desktop")));
    EXPECT_FALSE(link.errorString().isEmpty());
    EXPECT_EQ(link.Path(), "/kept");
}

TEST_F(ShellLinkTest, SaveWithoutAnyPathFails) {
    ShellLink link;
    link.setPath("/opt/vaultrix");
    EXPECT_FALSE(link.Save());
    EXPECT_FALSE(link.errorString().isEmpty());
}

TEST_F(ShellLinkTest, ANewEntryWithoutDescriptionIsNamedAfterItsFile) {
    ShellLink link;
    link.setPath("/opt/vaultrix");
    ASSERT_TRUE(link.Save(path("my.vaultrix.desktop")));
    EXPECT_TRUE(readFile(path("my.vaultrix.desktop")).contains("\nName=my.vaultrix\n"));
    ShellLink read;
    ASSERT_TRUE(read.Load(path("my.vaultrix.desktop")));
    EXPECT_EQ(read.Description(), "");
}

TEST(IsShellShortcut, LnkAnywhereInAnyCaseOrADesktopEntry) {
    const struct {
        QString path;
        bool shortcut;
    } cases[] = {
        {"/home/u/Base.LNK", true},          {"/home/u/base.lnk", true},
        {"/mnt/c/links.lnk/base.dat", true}, {"/home/u/.local/share/applications/vx.desktop", true},
        {"/home/u/base.dat", false},         {"/home/u/desktop/base.dat", false},
        {"/home/u/base.ln", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isShellShortcut(c.path), c.shortcut) << c.path;
}

}  // namespace
