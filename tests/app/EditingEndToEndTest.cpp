#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>

#include "QtPrinters.h"
#include "ReadOnlyFolder.h"
#include "TempFiles.h"
#include "storage/BaseLock.h"
#include "storage/LoadedBase.h"
#include "storage/ProductInfo.h"

// Last: it brings in Xlib, whose macros clash with Qt's names.
#include "ProgramOnX.h"

// A person builds up a base in the program's windows with the keyboard alone; after every step
// the base file on disk must already hold the change.
namespace vaultrix::test {
namespace {

class EditingEndToEnd : public ProgramOnX {};

TEST_F(EditingEndToEnd, ABaseIsEditedInTheWindowsAndSavedAtEachStep) {
    makeBaseWith(QStringLiteral("edit.dat"), {record({"Home", "wifi", "admin"})});
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // A section.
    key(Qt::Key_Insert, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Добавление раздела")));
    m_input->typeText(QStringLiteral("Bank"));
    key(Qt::Key_Return);
    ASSERT_EQ(waitForRecords({record({"Home", "wifi", "admin"}), record({"Bank"})}),
              QStringList({record({"Home", "wifi", "admin"}), record({"Bank"})}));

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
    const QStringList added{record({"Home", "wifi", "admin"}),
                            record({"Bank", "card", "ivan", "s3cret"})};
    ASSERT_EQ(waitForRecords(added), added);

    // Edited: the login replaced.
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Редактирование аккаунта")));
    key(Qt::Key_Return);
    key(Qt::Key_A, Qt::Key_Control);
    m_input->typeText(QStringLiteral("petr"));
    key(Qt::Key_Return, Qt::Key_Shift);
    const QStringList edited{record({"Home", "wifi", "admin"}),
                             record({"Bank", "card", "petr", "s3cret"})};
    ASSERT_EQ(waitForRecords(edited), edited);

    // Moved to the other section, the only one offered.
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_M, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Переместить card в...")));
    key(Qt::Key_Return);
    const QStringList moved{record({"Home", "wifi", "admin"}),
                            record({"Home", "card", "petr", "s3cret"})};
    ASSERT_EQ(waitForRecords(moved), moved);

    // Deleted, after the question.
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Delete);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Удаление аккаунта")));
    key(Qt::Key_Return);
    const QStringList deleted{record({"Home", "wifi", "admin"})};
    ASSERT_EQ(waitForRecords(deleted), deleted);
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// A change to a base whose folder cannot be written lives in memory only: Esc asks before it is
// lost, and the answer Enter gives, the default, keeps the program, its window and the change.
TEST_F(EditingEndToEnd, LeavingABaseThatCannotBeSavedAsksFirstAndStaysByDefault) {
    ASSERT_TRUE(QDir(m_home.path()).mkpath(QStringLiteral("ro")));
    m_path = makeBase(QStringLiteral("ro/edit.dat"));
    const QByteArray before = readFile(m_path);
    ReadOnlyFolder readOnly(QFileInfo(m_path).path());
    ASSERT_TRUE(readOnly.holds());
    // Such a base is captioned " (RO-mode!)" from the start.
    const QString readOnlyTitle = storage::windowCaption(true);
    ASSERT_NO_FATAL_FAILURE(startProgram(QPoint(40, 150), readOnlyTitle));

    const QString editor = QStringLiteral("Добавление раздела");
    key(Qt::Key_Insert, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(editor));
    m_input->typeText(QStringLiteral("Bank"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntilGone(editor));

    ASSERT_NO_FATAL_FAILURE(activateMainWindow(QPoint(40, 150), readOnlyTitle));
    key(Qt::Key_Escape);
    const QString question = storage::kProductName.toString();
    ASSERT_NO_FATAL_FAILURE(focusOn(question)) << "the program ended without a word";
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntilGone(question));
    EXPECT_EQ(m_program.state(), QProcess::Running);
    EXPECT_TRUE(waitForTitle(readOnlyTitle, 0).contains(readOnlyTitle));
    EXPECT_EQ(readFile(m_path), before);
}

// The base is open in the window for a while; meanwhile the terminal tool adds an account. The
// window's next change and its exit keep that account.
TEST_F(EditingEndToEnd, AnAccountTheTerminalAddedMeanwhileIsKept) {
    makeBaseWith(QStringLiteral("edit.dat"), {record({"Home", "wifi", "admin"})});
    ASSERT_NO_FATAL_FAILURE(startProgram());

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
    const QStringList both{record({"Home", "wifi", "admin"}), record({"Bank"}),
                           record({"Terminal", "vpn", "cli", "from-cli"})};
    ASSERT_EQ(waitForRecords(both), both);
    // The window says what it took in from the other program.
    ASSERT_NO_FATAL_FAILURE(focusOn(storage::kProductName.toString()));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntilGone(storage::kProductName.toString()));

    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Escape);
    ASSERT_TRUE(m_program.waitForFinished(20000));
    EXPECT_EQ(recordsOnDisk(), both);
}

// The password check, opened from the menu by keys: Enter on a line chooses that account in the
// main window, which keeps the choice in the base when the program ends.
TEST_F(EditingEndToEnd, ThePasswordCheckChoosesTheAccountOfALine) {
    makeBaseWith(QStringLiteral("check.dat"),
                 {record({"Bank", "card", "ivan", "Kx9#mQ2$vL7!pW4@zR8"}),
                  record({"Home", "wifi", "admin"})});
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // Alt+P opens "Правка"; Up from its top wraps round to its last entry.
    key(Qt::Key_P, Qt::Key_Alt);
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    const QString check = QStringLiteral("Проверка паролей");
    ASSERT_NO_FATAL_FAILURE(focusOn(check));
    // The report's first account line is Home's empty password, ready for Enter.
    key(Qt::Key_Return);
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntilGone(check));

    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Escape);
    ASSERT_TRUE(m_program.waitForFinished(20000));
    storage::AppState state;
    ASSERT_TRUE(storage::openBase(state, m_path, QString(), storage::OldVersionCopy::Skip).ok());
    // The sections are listed sorted: Bank, then Home.
    EXPECT_EQ(state.SettingsSlots.value(storage::Slot::SelectedSection), QStringLiteral("1"));
    EXPECT_EQ(state.SettingsSlots.value(storage::Slot::SelectedAccount), QStringLiteral("0"));
}

// A CSV file chosen in the file dialog by typing its path: the accounts are added only after the
// person confirms what will be added, and are in the base on disk at once.
TEST_F(EditingEndToEnd, ACsvFileIsImportedAfterConfirmation) {
    makeBaseWith(QStringLiteral("import.dat"), {record({"Home", "wifi", "admin"})});
    const QString csv = m_home.path() + QStringLiteral("/accounts.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("section,account,login,password\nBank,card,ivan,s3cret\nHome,router,root,toor\n");
    file.close();
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // Alt+A opens "Файл"; "Импорт из CSV…" is its seventh entry.
    key(Qt::Key_A, Qt::Key_Alt);
    for (int i = 0; i < 6; ++i) key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Импорт из CSV...")));
    m_input->typeText(csv);
    key(Qt::Key_Return);
    // The summary asks before anything is written.
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Импорт из CSV")));
    EXPECT_EQ(recordsOnDisk(), QStringList{record({"Home", "wifi", "admin"})});
    key(Qt::Key_Return);
    const QStringList imported{record({"Home", "wifi", "admin"}),
                               record({"Bank", "card", "ivan", "s3cret"}),
                               record({"Home", "router", "root", "toor"})};
    EXPECT_EQ(waitForRecords(imported), imported);

    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Escape);
    ASSERT_TRUE(m_program.waitForFinished(20000));
}

// The generator saves its templates as it closes. While another program writes the base, the
// window says so and keeps the change, which the exit writes once the base is free.
TEST_F(EditingEndToEnd, AGeneratorSaveAnotherWriterHoldsUpIsReportedAndWrittenLater) {
    makeBaseWith(QStringLiteral("edit.dat"), {record({"Home", "wifi", "admin"})});
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const QByteArray before = readFile(m_path);
    storage::BaseLock otherWriter = storage::BaseLock::acquire(m_path);
    ASSERT_TRUE(otherWriter.held());

    key(Qt::Key_G, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Генератор паролей")));
    key(Qt::Key_S, Qt::Key_Control);
    key(Qt::Key_Escape);
    // The save waits for the other writer a while, then tells why it wrote nothing.
    const QString notice = storage::kProductName.toString();
    ASSERT_NO_FATAL_FAILURE(focusOn(notice)) << "the failed save was not reported";
    EXPECT_EQ(readFile(m_path), before);
    otherWriter = storage::BaseLock();
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntilGone(notice));

    const auto unwritten = storage::fileIdentity(m_path);
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Escape);
    ASSERT_TRUE(m_program.waitForFinished(20000));
    EXPECT_EQ(m_program.exitCode(), 0);
    EXPECT_NE(storage::fileIdentity(m_path), unwritten) << "the kept change was never written";
    EXPECT_EQ(recordsOnDisk(), QStringList{record({"Home", "wifi", "admin"})});
}

}  // namespace
}  // namespace vaultrix::test
