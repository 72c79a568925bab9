#include <QCoreApplication>
#include <QProcess>
#include <functional>

#include "DrivenProgram.h"
#include "QtPrinters.h"

// A person builds up a base in the program's windows with the keyboard alone; after every step
// the base file on disk must already hold the change.
namespace vaultrix::test {
namespace {

class EditingEndToEnd : public DrivenProgram {};

TEST_F(EditingEndToEnd, ABaseIsEditedInTheWindowsAndSavedAtEachStep) {
    makeBaseWith(QStringLiteral("edit.dat"), {fields({"Home", "wifi", "admin"})});
    ASSERT_NO_FATAL_FAILURE(startProgram());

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
    makeBaseWith(QStringLiteral("edit.dat"), {fields({"Home", "wifi", "admin"})});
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
