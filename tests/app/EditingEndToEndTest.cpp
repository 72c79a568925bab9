#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <functional>

#include "ProgramFixture.h"
#include "QtPrinters.h"
#include "ReadOnlyFolder.h"
#include "TempFiles.h"
#include "platform/X11SyntheticInput.h"
#include "storage/GetSettings.h"
#include "storage/OpenBase.h"
#include "storage/ProductInfo.h"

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
    QString makeFilledBase() {
        const QString path = makeBase(QStringLiteral("edit.dat"), QString());
        storage::AppState state;
        EXPECT_TRUE(storage::openBase(state, path, QString(), storage::OldVersionCopy::Skip).ok());
        state.RecordList = storage::RecordList(QStringList{fields({"Home", "wifi", "admin"})});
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

    // Starts the program on `path` and takes the keyboard of its main window, captioned `title`.
    void startOn(const QString& path, const QString& title = kMainTitle) {
        m_program.setArguments({path});
        m_program.start();
        ASSERT_TRUE(m_program.waitForStarted(5000));
        ASSERT_TRUE(waitForTitle(title, 20000).contains(title));
        m_display.reset(XOpenDisplay(nullptr));
        ASSERT_TRUE(m_display);
        m_input = std::make_unique<platform::X11SyntheticInput>(m_display.get());
        ASSERT_TRUE(m_input->canSynthesize());
        ASSERT_NO_FATAL_FAILURE(activateMainWindow(QPoint(40, 150), title));
    }

    std::unique_ptr<Display, DisplayCloser> m_display;
    std::unique_ptr<platform::X11SyntheticInput> m_input;
    QString m_path;
};

TEST_F(EditingEndToEnd, ABaseIsEditedInTheWindowsAndSavedAtEachStep) {
    ASSERT_NO_FATAL_FAILURE(startOn(makeFilledBase()));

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

// A change to a base whose folder cannot be written lives in memory only: Esc asks before it is
// lost, and the answer Enter gives, the default, keeps the program, its window and the change.
TEST_F(EditingEndToEnd, LeavingABaseThatCannotBeSavedAsksFirstAndStaysByDefault) {
    ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("ro")));
    m_path = makeBase(QStringLiteral("ro/edit.dat"), QString());
    const QByteArray before = readFile(m_path);
    ReadOnlyFolder readOnly(QFileInfo(m_path).path());
    ASSERT_TRUE(readOnly.holds());
    // Such a base is captioned " (RO-mode!)" from the start.
    const QString readOnlyTitle = storage::windowCaption(true);
    ASSERT_NO_FATAL_FAILURE(startOn(m_path, readOnlyTitle));

    const QString editor = QStringLiteral("Добавление раздела");
    key(Qt::Key_Insert, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(editor));
    m_input->typeText(QStringLiteral("Bank"));
    key(Qt::Key_Return);
    const QDeadlineTimer closed(20000);
    while (waitForTitle(editor, 0).contains(editor) && !closed.hasExpired()) QThread::msleep(100);

    ASSERT_NO_FATAL_FAILURE(activateMainWindow(QPoint(40, 150), readOnlyTitle));
    key(Qt::Key_Escape);
    const QString question = storage::kProductName.toString();
    ASSERT_NO_FATAL_FAILURE(focusOn(question)) << "the program ended without a word";
    key(Qt::Key_Return);
    const QDeadlineTimer deadline(20000);
    while (waitForTitle(question, 0).contains(question) && !deadline.hasExpired())
        QThread::msleep(100);
    EXPECT_FALSE(waitForTitle(question, 0).contains(question));
    EXPECT_EQ(m_program.state(), QProcess::Running);
    EXPECT_TRUE(waitForTitle(readOnlyTitle, 0).contains(readOnlyTitle));
    EXPECT_EQ(readFile(m_path), before);
}

// The base is open in the window for a while; meanwhile the terminal tool adds an account. The
// window's next change and its exit keep that account.
TEST_F(EditingEndToEnd, AnAccountTheTerminalAddedMeanwhileIsKept) {
    m_program.setArguments({makeFilledBase()});
    m_program.start();
    ASSERT_TRUE(m_program.waitForStarted(5000));
    ASSERT_TRUE(waitForTitle(kMainTitle, 20000).contains(kMainTitle));
    m_display.reset(XOpenDisplay(nullptr));
    ASSERT_TRUE(m_display);
    m_input = std::make_unique<platform::X11SyntheticInput>(m_display.get());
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

}  // namespace
}  // namespace vaultrix::test
