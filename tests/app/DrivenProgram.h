#pragma once

#include <QDeadlineTimer>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>

#include "XClipboard.h"
#include "platform/X11SyntheticInput.h"
#include "storage/GetSettings.h"
#include "storage/OpenBase.h"

// Last: it brings in Xlib, whose macros (Status) clash with the names above.
#include "ProgramFixture.h"

namespace vaultrix::test {

inline const QString kMainTitle = vaultrix::storage::windowCaption(false);
// The main window's client area is this high under its menu bar.
inline constexpr int kClientHeight = 359;

// A record from its fields in order; fields not given are empty.
inline QString fields(QStringList values) {
    while (values.size() < storage::kRecordFieldCount) values << QString();
    return values.join(QChar(1));
}

// The real program on a base without a password, driven by synthetic keys and clicks as a
// person would, with the base read back from disk after each step.
class DrivenProgram : public ProgramStart {
protected:
    // `settings` changes the new base's settings slots before it is saved.
    QString makeBaseWith(const QString& name, const QStringList& records,
                         const std::function<void(storage::SettingsSlots&)>& settings = {}) {
        const QString path = makeBase(name, QString());
        storage::AppState state;
        EXPECT_TRUE(storage::openBase(state, path, QString(), storage::OldVersionCopy::Skip).ok());
        state.RecordList = storage::RecordList(records);
        if (settings) settings(state.SettingsSlots);
        state.BaseChanged = true;
        EXPECT_EQ(storage::SaveBase(state).status, storage::SaveStatus::Saved);
        m_path = path;
        return path;
    }

    // Starts the program on the base made last and waits for its main window.
    // `title` is the main window's caption (a read-only base's differs).
    void startProgram(QPoint activateAt = QPoint(40, 150), const QString& title = kMainTitle) {
        m_program.setArguments({m_path});
        m_program.start();
        ASSERT_TRUE(m_program.waitForStarted(5000));
        ASSERT_TRUE(waitForTitle(title, 20000).contains(title));
        m_display.reset(XOpenDisplay(nullptr));
        ASSERT_TRUE(m_display);
        m_input = std::make_unique<platform::X11SyntheticInput>(m_display.get());
        ASSERT_TRUE(m_input->canSynthesize());
        ASSERT_NO_FATAL_FAILURE(activateMainWindow(activateAt, title));
    }

    QStringList recordsOnDisk() const {
        storage::AppState state;
        if (!storage::openBase(state, m_path, QString(), storage::OldVersionCopy::Skip).ok()) {
            return {};
        }
        return state.RecordList.records();
    }

    // The records once they are `wanted`, or as they are at the deadline.
    QStringList waitForRecords(const QStringList& wanted) const {
        const QDeadlineTimer deadline(20000);
        QStringList records;
        do {
            records = recordsOnDisk();
            if (records == wanted) break;
            QThread::msleep(100);
        } while (!deadline.hasExpired());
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
    // font), on the screen.
    QPoint onClient(QPoint place) const {
        const int height = windowHeight(m_display.get(), kMainTitle).value_or(kClientHeight);
        return pointInWindow(m_display.get(), kMainTitle, place + QPoint(0, height - kClientHeight))
            .value_or(QPoint());
    }

    void clickOnClient(QPoint place) {
        m_input->clickAt(onClient(place));
        XFlush(m_display.get());
    }

    // Whether no window titled `title` is left within a few seconds.
    bool waitUntilGone(const QString& title) const {
        return eventually([&] { return !waitForTitle(title, 0).contains(title); });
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

    std::unique_ptr<Display, DisplayCloser> m_display;
    std::unique_ptr<platform::X11SyntheticInput> m_input;
    QString m_path;
};

}  // namespace vaultrix::test
