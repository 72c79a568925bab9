#include <QListWidget>
#include <QTest>

#include "CliProcess.h"
#include "Form1Fixture.h"
#include "ModalWindow.h"

namespace vaultrix::test {
namespace {

// The health report window over a base with every kind of finding: weak passwords, one of them
// reused across sections, an empty one, and a strong one that is none of these.
class Form1PasswordCheckTest : public Form1Fixture {
protected:
    void SetUp() override {
        setRecords({record({"Почта", "mail", "me", "qwerty"}), record({"Почта", "work", "I", ""}),
                    record({"Банк", "card", "I", "qwerty"}),
                    record({"Банк", "vault", "I", "Kx9#mQ2$vL7!pW4@zR8"}), record({"Пусто"})});
        saveRealBase();
        loadShown();
    }

    // Opens the window from the menu and runs `act` on its list while it is open.
    void withReport(const std::function<void(QListWidget*)>& act) {
        bool opened = false;
        onNextModal([&](QDialog* dialog) {
            opened = dialog->objectName() == QStringLiteral("PasswordCheckWindow");
            if (opened) act(dialog->findChild<QListWidget*>(QStringLiteral("List1")));
        });
        action(QStringLiteral("passwordCheck"))->trigger();
        EXPECT_TRUE(opened);
    }

    static int rowStarting(const QListWidget* lines, const QString& start) {
        for (int i = 0; i < lines->count(); ++i)
            if (lines->item(i)->text().startsWith(start)) return i;
        ADD_FAILURE() << start.toStdString();
        return -1;
    }

    // The selection the main window keeps in the base.
    std::pair<QString, QString> storedSelection() const {
        return {m_state.SettingsSlots.value(storage::Slot::SelectedSection),
                m_state.SettingsSlots.value(storage::Slot::SelectedAccount)};
    }
};

TEST_F(Form1PasswordCheckTest, ListsWhatTheTerminalsAnalyzePrints) {
    const CliRun analyze = runCli(
        QStringLiteral(VAULTRIX_CLI_BINARY),
        {QStringLiteral("analyze"), m_state.BasePath, QStringLiteral("--password-stdin")}, "\n");
    ASSERT_EQ(analyze.status, 0) << analyze.err.toStdString();
    QStringList shown;
    withReport([&](QListWidget* lines) {
        for (int i = 0; i < lines->count(); ++i) shown << lines->item(i)->text();
        // Enter works at once: the first account line is the current one.
        ASSERT_NE(lines->currentItem(), nullptr);
        EXPECT_TRUE(lines->currentItem()->text().startsWith(QStringLiteral("  ")));
    });
    EXPECT_EQ(shown.join(u'\n') + u'\n', analyze.out);
    EXPECT_TRUE(analyze.out.contains(QStringLiteral("  Почта / mail; Банк / card\n")));
    EXPECT_TRUE(analyze.out.contains(QStringLiteral("Пустые пароли: 1\n  Почта / work\n")));
    EXPECT_FALSE(analyze.out.contains(QStringLiteral("vault")));
}

TEST_F(Form1PasswordCheckTest, ActivatingALineSelectsItsAccountInTheMainWindow) {
    ASSERT_EQ(combo()->currentText(), QStringLiteral("Банк"));  // sorted first
    withReport([&](QListWidget* lines) {
        // A double-click on the empty password's line.
        const int empty = rowStarting(lines, QStringLiteral("  Почта / work"));
        const QRect rect = lines->visualItemRect(lines->item(empty));
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_EQ(combo()->currentText(), QStringLiteral("Почта"));
        EXPECT_EQ(list()->currentItem()->text(), QStringLiteral("work"));
        EXPECT_EQ(value(1)->text(), QStringLiteral("I"));

        // Enter on a reused group's line: the group's first account.
        lines->setCurrentRow(rowStarting(lines, QStringLiteral("  Почта / mail; Банк / card")));
        QTest::keyClick(lines, Qt::Key_Return);
        EXPECT_EQ(combo()->currentText(), QStringLiteral("Почта"));
        EXPECT_EQ(list()->currentItem()->text(), QStringLiteral("mail"));
        const auto mailSelected = storedSelection();

        // A heading names no account: nothing moves, and the window stays.
        lines->setCurrentRow(rowStarting(lines, QStringLiteral("Пустые пароли")));
        QTest::keyClick(lines, Qt::Key_Return);
        EXPECT_EQ(storedSelection(), mailSelected);
        EXPECT_TRUE(lines->window()->isVisible());
    });
    EXPECT_EQ(list()->currentItem()->text(), QStringLiteral("mail"));
    EXPECT_TRUE(m_state.BaseChanged);
}

TEST_F(Form1PasswordCheckTest, AStrongBaseGivesOnlyTheHeadings) {
    setRecords({record({"Банк", "vault", "I", "Kx9#mQ2$vL7!pW4@zR8"})});
    load();
    withReport([&](QListWidget* lines) {
        QStringList shown;
        for (int i = 0; i < lines->count(); ++i) shown << lines->item(i)->text();
        EXPECT_EQ(shown, QStringList({QStringLiteral("Слабые пароли (до «слабый» включительно): 0"),
                                      QStringLiteral("Повторяющиеся пароли: 0"),
                                      QStringLiteral("Пустые пароли: 0")}));
        QTest::keyClick(lines, Qt::Key_Return);
    });
    EXPECT_EQ(list()->currentItem()->text(), QStringLiteral("vault"));
}

}  // namespace
}  // namespace vaultrix::test
