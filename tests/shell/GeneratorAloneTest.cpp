/*
 * Starts the program with "-g" and a base path. Only the password generator should show, as a
 * stand-alone modal window, and the program should end when it closes. The named base must not be
 * read, no settings slot touched, no backup made and no other file written into the program
 * folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "TempFiles.h"
#include "platform/fake/FakePlatform.h"
#include "shell/trayIcon.h"
#include "storage/NewBase.h"
#include "ui/edit/Form4.h"

namespace vaultrix::shell {
namespace {

TEST(GeneratorAlone, DashGShowsOnlyTheGeneratorReadsNoBaseAndEndsOnClose) {
    QTemporaryDir root;
    const QString appFolder = root.path() + QStringLiteral("/app/");
    ASSERT_TRUE(QDir().mkpath(appFolder));
    platform::FakePlatform fake(root.path() + QStringLiteral("/user"));
    const QString base = appFolder + QStringLiteral("named.dat");
    storage::AppState creator;
    creator.AppFolder = appFolder;
    // A real base is made first so that its bytes can be compared with the file after the run.
    ASSERT_TRUE(storage::createBase(base, QString(), QStringLiteral("rc"), creator).ok());
    const QByteArray before = test::readFile(base);

    storage::AppState state;
    trayIcon start(state, fake.platform(), {appFolder, QStringLiteral("vaultrix")}, [] {});
    bool standAlone = false;
    QString made;
    // The zero-delay timer runs once Form_Load has entered the generator's modal loop. It can then
    // find the window as the active modal widget, press Cmd(0), read the result and close the
    // window, which lets Form_Load return.
    QTimer::singleShot(0, [&] {
        auto* generator = qobject_cast<ui::Form4*>(QApplication::activeModalWidget());
        ASSERT_NE(generator, nullptr);
        standAlone = generator->isStandAlone();
        generator->findChild<QPushButton*>(QStringLiteral("Cmd(0)"))->click();
        made = generator->findChild<QLineEdit*>(QStringLiteral("Res"))->text();
        generator->close();
    });
    // Form_Load returns false here, as in the other start-ups that end the program instead of
    // leaving it running.
    EXPECT_FALSE(start.Form_Load({QStringLiteral("-g"), base}));

    EXPECT_TRUE(standAlone);
    EXPECT_EQ(made.size(), 7);
    EXPECT_TRUE(start.hasEnded());
    EXPECT_EQ(start.mainWindow(), nullptr);
    // No slot was read or written, no backup made, the named base untouched.
    for (int slot = 0; slot < storage::SettingsSlots::kInitialCount; ++slot) {
        EXPECT_TRUE(state.SettingsSlots.value(storage::Slot(slot)).isEmpty()) << slot;
    }
    EXPECT_FALSE(QDir(appFolder + QStringLiteral("VXBackUp")).exists());
    EXPECT_EQ(test::readFile(base), before);
    EXPECT_EQ(QDir(appFolder).entryList(QDir::Files), QStringList{QStringLiteral("named.dat")});
}

}  // namespace
}  // namespace vaultrix::shell
