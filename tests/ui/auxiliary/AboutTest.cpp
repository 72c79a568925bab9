/*
 * Checks the labels and one button of a ui::O window against the program name, the version
 * constants from storage/Version.h and the text ui::buildDateText gives for the compiled-in build
 * time. Each test builds the window over an empty AppState and a FakePlatform rooted in a
 * temporary folder, so no real settings or files are touched. Labels are found by their object
 * names through the fixture's label helper.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/fake/FakePlatform.h"
#include "storage/AppState.h"
#include "storage/Version.h"
#include "ui/auxiliary/AboutTexts.h"
#include "ui/auxiliary/BuildStamp.h"
#include "ui/auxiliary/O.h"

namespace vaultrix::test {
namespace {

class AboutTest : public ::testing::Test {
protected:
    // Returns the named child label's text. A missing label records a non-fatal failure and yields
    // an empty string, so the rest of the test still runs.
    QString label(ui::O& window, const char* name) {
        auto* found = window.findChild<QLabel*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found ? found->text() : QString();
    }

    QTemporaryDir m_dir;
    // Declared after m_dir because members are built in declaration order, so the temporary folder
    // already exists when the fake platform takes its path.
    platform::FakePlatform m_fake{m_dir.path()};
    storage::AppState m_state;
};

TEST_F(AboutTest, ShowsTheVersionAndTheSameBuildDateOnEveryOpening) {
    ui::O first(m_state, m_fake.platform(), nullptr);
    EXPECT_EQ(label(first, "Lbl(5)"), QStringLiteral("Vaultrix"));
    EXPECT_EQ(label(first, "Lbl(1)"), QStringLiteral("Версия:  %1.%2.%3")
                                          .arg(storage::kVersionMajor)
                                          .arg(storage::kVersionMinor)
                                          .arg(storage::kVersionRevision));
    // Kept so it can be compared with a second window, showing that the date comes from
    // kBuildSeconds and not from the moment a window is opened.
    const QString date = label(first, "Lbl(2)");
    // The date label is the padded caption followed by the build time written in the default
    // locale.
    EXPECT_EQ(date, QStringLiteral("Дата:     ") + ui::buildDateText(ui::kBuildSeconds, QLocale()));
    ui::O second(m_state, m_fake.platform(), nullptr);
    EXPECT_EQ(label(second, "Lbl(2)"), date);
    EXPECT_TRUE(first.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->isHidden());
}

TEST_F(AboutTest, TheBuildDateHasTheWindowsForm) {
    // Zero seconds is the Unix epoch. The C locale keeps weekday and month names in English, and
    // the hour has no leading zero ("0:00:00").
    EXPECT_EQ(ui::buildDateText(0, QLocale::c()), QStringLiteral("Thu, 1 Jan 1970 0:00:00 GMT"));
    EXPECT_EQ(ui::buildDateText(1700000000, QLocale::c()),
              QStringLiteral("Tue, 14 Nov 2023 22:13:20 GMT"));
}

TEST_F(AboutTest, TheEncipheredLinesReadUnderTheProgramKey) {
    ui::O window(m_state, m_fake.platform(), nullptr);
    EXPECT_EQ(
        label(window, "Lbl(0)"),
        QStringLiteral("Хранитель паролей: база шифруется целиком, пароль не хранится нигде."));
    EXPECT_EQ(label(window, "Lbl(6)"),
              QStringLiteral("Распространяется свободно, без каких-либо гарантий."));
}

// The project has no page and no author's address: the window shows no link that leads nowhere.
TEST_F(AboutTest, NoLinkIsShownWithoutAnAddress) {
    ui::O window(m_state, m_fake.platform(), nullptr);
    // A widget only reports isVisible once its window is shown, so showing the window makes the
    // hidden-link check meaningful.
    window.show();
    for (const char* name : {"LblHl(0)", "LblHl(1)"}) {
        auto* link = window.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(link, nullptr) << name;
        EXPECT_FALSE(link->isVisible()) << name;
    }
    // Keeps the loop below from passing with nothing checked if no labels were found.
    EXPECT_FALSE(window.findChildren<QLabel*>().isEmpty());
    for (const QLabel* label : window.findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(u"example")) << label->text().toStdString();
}

}  // namespace
}  // namespace vaultrix::test
