#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "Bases.h"
#include "Eventually.h"
#include "XClipboard.h"
#include "platform/X11SyntheticInput.h"
#include "storage/GetSettings.h"
#include "storage/OpenBase.h"

// Last: it brings in Xlib, whose macros (Status, Bool) clash with names in the headers above
// and in those the tests include after this one.
#include "XWindows.h"

namespace vaultrix::test {

inline const QString kMainTitle = vaultrix::storage::windowCaption(false);
// The main window's client area is this high under its menu bar.
inline constexpr int kClientHeight = 359;

// The real program on the test's own X server, with everything it keeps per user below the
// test's own folder, driven by synthetic keys and clicks as a person would; what it did is read
// back from its windows, the clipboard and the base on disk.
class ProgramOnX : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
        // The program's windows come and go while the test walks them; a window gone in the
        // meantime is simply not there, not a reason to end the test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        ASSERT_TRUE(m_home.isValid());
        m_program.setProcessEnvironment(ownUserEnvironment(m_home.path()));
        m_program.setProgram(QStringLiteral(VAULTRIX_GUI_BINARY));
        m_display.reset(XOpenDisplay(nullptr));
        ASSERT_TRUE(m_display);
        m_input = std::make_unique<platform::X11SyntheticInput>(m_display.get());
        ASSERT_TRUE(m_input->canSynthesize());
    }
    void TearDown() override {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
    }

    // A new base at `name` below the test's folder, as the program there would make it.
    QString makeBase(const QString& name, BaseContents contents = {}) {
        const QString path = m_home.path() + QLatin1Char('/') + name;
        contents.appFolder = m_home.path() + QLatin1Char('/');
        EXPECT_TRUE(writeBase(path, contents)) << path.toStdString();
        return path;
    }

    // The base the program is started on: `records` and `settings` in a base without a
    // password.
    QString makeBaseWith(const QString& name, const QStringList& records,
                         const SlotValues& settings = {}) {
        m_path = makeBase(name, {.records = records, .settings = settings});
        return m_path;
    }

    void launch(const QStringList& arguments) {
        m_program.setArguments(arguments);
        m_program.start();
        ASSERT_TRUE(m_program.waitForStarted(5000));
    }

    // Starts the program on the base made last and waits for its main window to take the
    // keyboard, clicked at `activateAt`. `title` is the main window's caption (a read-only
    // base's differs).
    void startProgram(QPoint activateAt = QPoint(40, 150), const QString& title = kMainTitle) {
        ASSERT_NO_FATAL_FAILURE(launch({m_path}));
        ASSERT_TRUE(waitForTitle(title, 20000).contains(title));
        ASSERT_NO_FATAL_FAILURE(activateMainWindow(activateAt, title));
    }

    QStringList recordsOnDisk() const {
        const std::optional<storage::AppState> state = openBase(m_path, QString());
        return state ? state->RecordList.records() : QStringList();
    }

    // The records once they are `wanted`, or as they are at the deadline.
    QStringList waitForRecords(const QStringList& wanted) const {
        QStringList records;
        eventually([&] { return (records = recordsOnDisk()) == wanted; });
        return records;
    }

    void key(Qt::Key key, Qt::Key modifier = Qt::Key_unknown) {
        if (modifier != Qt::Key_unknown) m_input->sendKey(modifier, platform::KeyAction::Press);
        m_input->sendKey(key, platform::KeyAction::Press);
        m_input->sendKey(key, platform::KeyAction::Release);
        if (modifier != Qt::Key_unknown) m_input->sendKey(modifier, platform::KeyAction::Release);
        XFlush(m_display.get());
    }

    // A place in the main window's client area (below its menu bar, whose height depends on the
    // font), on the screen. `title` is the main window's caption.
    QPoint onClient(QPoint place, const QString& title = kMainTitle) const {
        const int height = windowHeight(m_display.get(), title).value_or(kClientHeight);
        return pointInWindow(m_display.get(), title, place + QPoint(0, height - kClientHeight))
            .value_or(QPoint());
    }

    void clickOnClient(QPoint place, const QString& title = kMainTitle) {
        m_input->clickAt(onClient(place, title));
        XFlush(m_display.get());
    }

    bool titleShown(const QString& title) const { return waitForTitle(title, 0).contains(title); }

    // Whether no window titled `title` is left within a few seconds.
    bool waitUntilGone(const QString& title) const {
        return eventually([&] { return !titleShown(title); });
    }

    // Waits for the window titled `title` to take the keyboard.
    void focusOn(const QString& title) {
        ASSERT_TRUE(waitForFocus(m_display.get(), title, 20000))
            << title.toStdString() << ": " << waitForTitle(title, 0).join(" | ").toStdString();
    }

    // Without a window manager nothing gives the main window the keyboard, neither at the start
    // nor when an editor closes: a click does, by default on the login's value, which takes no
    // focus of its own, so the control that had it gets it back.
    void activateMainWindow(QPoint where = QPoint(250, 122), const QString& title = kMainTitle) {
        ASSERT_TRUE(activateWindow(m_display.get(), title, where, [&](QPoint point) {
            m_input->clickAt(point);
        })) << waitForTitle(title, 0).join(" | ").toStdString();
    }

    QTemporaryDir m_home;
    QProcess m_program;
    std::unique_ptr<Display, DisplayCloser> m_display;
    std::unique_ptr<platform::X11SyntheticInput> m_input;
    QString m_path;
};

}  // namespace vaultrix::test
