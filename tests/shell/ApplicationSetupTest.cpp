/*
 * Checks what setUpApplication sets on the one shared qApp: the desktop entry name, the
 * application names and the window icons. It also checks that Qt's own file dialog is translated
 * and writes no settings file. informationRequest answers --help, -h and --version, and gives no
 * answer for any other command line in the cases.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "shell/ApplicationSetup.h"
#include "shell/InformationRequest.h"

namespace {

using namespace vaultrix;

TEST(ApplicationSetup, TheDesktopKnowsTheProgramByItsEntryAndIcons) {
    shell::setUpApplication(*qApp);
    EXPECT_EQ(QGuiApplication::desktopFileName(), "org.example.vaultrix");
    EXPECT_EQ(QCoreApplication::applicationName(), "Vaultrix");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Vaultrix");
    // Every listed square size must be among the icon's available sizes; other sizes may also be
    // present.
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (const int size : {16, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

// Qt's file dialog speaks Russian like the rest of the program, and leaves no plain-text list
// of the folders it was shown in (the folders of the bases) behind it.
TEST(ApplicationSetup, TheFileDialogIsRussianAndKeepsNoHistoryFile) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // The config folder is redirected before setup, so any settings file the dialog writes lands
    // in the temporary folder, where the final check looks for it.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    shell::setUpApplication(*qApp);
    {
        QFileDialog dialog(nullptr, QStringLiteral("Открыть"), config.path());
        // The non-native dialog is forced so that its labels exist as child widgets that can be
        // found by object name.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        ASSERT_NE(lookIn, nullptr);
        // Only the absence of the English default is checked here; the file-name label below is
        // checked for the Russian text.
        EXPECT_NE(lookIn->text(), "Look in:");
        const auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        ASSERT_NE(fileName, nullptr);
        EXPECT_TRUE(fileName->text().contains(QStringLiteral("Имя файла")))
            << fileName->text().toStdString();
        // The dialog is closed as accepted, and the scope then ends, so the dialog is destroyed
        // before the settings file is looked for.
        static_cast<QDialog&>(dialog).done(QDialog::Accepted);
    }
    EXPECT_FALSE(QFileInfo::exists(config.filePath("QtProject.conf")));
}

TEST(InformationRequest, HelpAndVersionAnswerOtherCommandLinesDoNot) {
    const struct {
        std::vector<const char*> argv;
        // "--help" placed after a base path and "--help=x" get no answer, so only the exact flag
        // as the first argument answers in these cases.
        QString startsWith;  // empty: no answer
    } cases[] = {
        {{"vaultrix", "--help"}, "Использование: vaultrix"},
        {{"vaultrix", "-h"}, "Использование: vaultrix"},
        {{"vaultrix", "--version"}, "vaultrix " VAULTRIX_PROJECT_VERSION "\n"},
        {{"vaultrix"}, {}},
        {{"vaultrix", "-t"}, {}},
        {{"vaultrix", "base.dat", "--help"}, {}},
        {{"vaultrix", "--help=x"}, {}},
    };
    for (const auto& c : cases) {
        const auto answer = shell::informationRequest(int(c.argv.size()), c.argv.data());
        EXPECT_EQ(answer.has_value(), !c.startsWith.isEmpty()) << c.argv.back();
        // Only the beginning of the answer is compared, so the text that follows it may change
        // freely.
        if (answer) EXPECT_TRUE(answer->startsWith(c.startsWith)) << answer->toStdString();
    }
}

}  // namespace
