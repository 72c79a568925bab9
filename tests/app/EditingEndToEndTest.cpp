#include <QCoreApplication>
#include <QProcess>
#include <functional>

#include "ProgramFixture.h"
#include "QtPrinters.h"
#include "platform/X11SyntheticInput.h"
#include "storage/GetSettings.h"
#include "storage/OpenBase.h"

// A person builds up a base in the program's windows with the keyboard alone; after every step
// the base file on disk must already hold the change.
namespace vaultrix::test {
namespace {

using platform::KeyAction;

const QString kMainTitle = vaultrix::storage::windowCaption(false);

QString fields(QStringList values) {
    while (values.size() < storage::kRecordFieldCount) values << QString();
    return values.join(QChar(1));
}

class EditingEndToEnd : public ProgramStart {
protected:
    QString makeFilledBase(const QStringList& records = {fields({"Home", "wifi", "admin"})}) {
        const QString path = makeBase(QStringLiteral("edit.dat"), QString());
        storage::AppState state;
        EXPECT_TRUE(storage::openBase(state, path, QString(), storage::OldVersionCopy::Skip).ok());
        state.RecordList = storage::RecordList(records);
        state.BaseChanged = true;
        EXPECT_EQ(storage::SaveBase(state).status, storage::SaveStatus::Saved);
        m_path = path;
        return path;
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
        if (modifier != Qt::Key_unknown) m_input->sendKey(modifier, KeyAction::Press);
        m_input->sendKey(key, KeyAction::Press);
        m_input->sendKey(key, KeyAction::Release);
        if (modifier != Qt::Key_unknown) m_input->sendKey(modifier, KeyAction::Release);
        XFlush(m_display.get());
    }

    // The program on the base of its arguments, up to its main window, and our keyboard and
    // mouse on its X server.
    void startProgram() {
        m_program.start();
        ASSERT_TRUE(m_program.waitForStarted(5000));
        ASSERT_TRUE(waitForTitle(kMainTitle, 20000).contains(kMainTitle));
        m_display.reset(XOpenDisplay(nullptr));
        ASSERT_TRUE(m_display);
        m_input = std::make_unique<platform::X11SyntheticInput>(m_display.get());
    }

    // Waits for the window titled `title` to take the keyboard.
    void focusOn(const QString& title) {
        ASSERT_TRUE(waitForFocus(m_display.get(), title, 20000))
            << title.toStdString() << ": " << waitForTitle(title, 0).join(" | ").toStdString();
    }

    // Without a window manager nothing gives the main window the keyboard, neither at the start
    // nor when an editor closes: a click does, by default on the login's value, which takes no
    // focus of its own, so the control that had it gets it back.
    void activateMainWindow(QPoint where = QPoint(250, 122)) {
        bool focused = false;
        for (int attempt = 0; attempt < 20 && !focused; ++attempt) {
            const std::optional<QPoint> point = pointInWindow(m_display.get(), kMainTitle, where);
            ASSERT_TRUE(point);
            m_input->clickAt(*point);
            XFlush(m_display.get());
            focused = waitForFocus(m_display.get(), kMainTitle, 1000);
        }
        ASSERT_TRUE(focused);
    }

    std::unique_ptr<Display, DisplayCloser> m_display;
    std::unique_ptr<platform::X11SyntheticInput> m_input;
    QString m_path;
};

TEST_F(EditingEndToEnd, ABaseIsEditedInTheWindowsAndSavedAtEachStep) {
    m_program.setArguments({makeFilledBase()});
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(m_input->canSynthesize());
    ASSERT_NO_FATAL_FAILURE(activateMainWindow(QPoint(40, 150)));

    // A section.
    key(Qt::Key_Insert, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Добавление раздела")));
    m_input->typeText(QStringLiteral("Bank"));
    key(Qt::Key_Return);
    ASSERT_EQ(waitForRecords({fields({"Home", "wifi", "admin"}), fields({"Bank"})}),
              QStringList({fields({"Home", "wifi", "admin"}), fields({"Bank"})}));

    // An account in it, with a login and a password; Enter moves on, Shift+Enter stores.
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Insert);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Добавление аккаунта")));
    m_input->typeText(QStringLiteral("card"));
    key(Qt::Key_Return);
    m_input->typeText(QStringLiteral("ivan"));
    key(Qt::Key_Return);
    m_input->typeText(QStringLiteral("s3cret"));
    key(Qt::Key_Return, Qt::Key_Shift);
    const QStringList added{fields({"Home", "wifi", "admin"}),
                            fields({"Bank", "card", "ivan", "s3cret"})};
    ASSERT_EQ(waitForRecords(added), added);

    // Edited: the login replaced.
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Редактирование аккаунта")));
    key(Qt::Key_Return);
    key(Qt::Key_A, Qt::Key_Control);
    m_input->typeText(QStringLiteral("petr"));
    key(Qt::Key_Return, Qt::Key_Shift);
    const QStringList edited{fields({"Home", "wifi", "admin"}),
                             fields({"Bank", "card", "petr", "s3cret"})};
    ASSERT_EQ(waitForRecords(edited), edited);

    // Moved to the other section, the only one offered.
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_M, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Переместить card в...")));
    key(Qt::Key_Return);
    const QStringList moved{fields({"Home", "wifi", "admin"}),
                            fields({"Home", "card", "petr", "s3cret"})};
    ASSERT_EQ(waitForRecords(moved), moved);

    // Deleted, after the question.
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Delete);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Удаление аккаунта")));
    key(Qt::Key_Return);
    const QStringList deleted{fields({"Home", "wifi", "admin"})};
    ASSERT_EQ(waitForRecords(deleted), deleted);
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// The base is open in the window for a while; meanwhile the terminal tool adds an account. The
// window's next change and its exit keep that account.
TEST_F(EditingEndToEnd, AnAccountTheTerminalAddedMeanwhileIsKept) {
    m_program.setArguments({makeFilledBase()});
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(activateMainWindow(QPoint(40, 150)));

    QProcess terminal;
    terminal.start(QStringLiteral(VAULTRIX_CLI_BINARY),
                   {"add", m_path, "Terminal", "vpn", "--login", "cli", "--password-stdin"});
    terminal.write("\nfrom-cli\n");
    terminal.closeWriteChannel();
    ASSERT_TRUE(terminal.waitForFinished(20000));
    ASSERT_EQ(terminal.exitCode(), 0) << terminal.readAllStandardError().data();

    key(Qt::Key_Insert, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Добавление раздела")));
    m_input->typeText(QStringLiteral("Bank"));
    key(Qt::Key_Return);
    // Ours keep their order; the other program's new section comes after them.
    const QStringList both{fields({"Home", "wifi", "admin"}), fields({"Bank"}),
                           fields({"Terminal", "vpn", "cli", "from-cli"})};
    ASSERT_EQ(waitForRecords(both), both);

    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Escape);
    ASSERT_TRUE(m_program.waitForFinished(20000));
    EXPECT_EQ(recordsOnDisk(), both);
}

// The password check, opened from the menu by keys: Enter on a line chooses that account in the
// main window, which keeps the choice in the base when the program ends.
TEST_F(EditingEndToEnd, ThePasswordCheckChoosesTheAccountOfALine) {
    m_program.setArguments({makeFilledBase({fields({"Bank", "card", "ivan", "Kx9#mQ2$vL7!pW4@zR8"}),
                                            fields({"Home", "wifi", "admin"})})});
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(activateMainWindow(QPoint(40, 150)));

    // Alt+P opens "Правка"; Up from its top wraps round to its last entry.
    key(Qt::Key_P, Qt::Key_Alt);
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Проверка паролей")));
    // The report's first account line is Home's empty password, ready for Enter.
    key(Qt::Key_Return);
    key(Qt::Key_Escape);

    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Escape);
    ASSERT_TRUE(m_program.waitForFinished(20000));
    storage::AppState state;
    ASSERT_TRUE(storage::openBase(state, m_path, QString(), storage::OldVersionCopy::Skip).ok());
    // The sections are listed sorted: Bank, then Home.
    EXPECT_EQ(state.SettingsSlots.value(storage::Slot::SelectedSection), QStringLiteral("1"));
    EXPECT_EQ(state.SettingsSlots.value(storage::Slot::SelectedAccount), QStringLiteral("0"));
}

}  // namespace
}  // namespace vaultrix::test
