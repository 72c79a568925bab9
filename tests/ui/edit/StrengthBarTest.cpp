/*
 * Checks that the password strength bar follows what is typed, both in the generator window and in
 * the account editor dialog. Each test finds the line edit and the bar by object name. It then
 * types every sample through expectFollows, which compares the bar with estimateStrength's verdict
 * on the same text. The fixture points the default settings at a temporary folder and gives the
 * state one section, so the editor has a section to add an account to.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "ModalWindow.h"
#include "QtPrinters.h"
#include "platform/fake/FakePlatform.h"
#include "storage/DefaultSettings.h"
#include "ui/edit/Form3.h"
#include "ui/edit/Form4.h"
#include "ui/edit/StrengthBar.h"

namespace vaultrix::test {
namespace {

using generator::estimateStrength;

// The samples run from weak words to a long passphrase, non-Latin letters and the empty string, so
// the bar must also fall back and cope with no input at all.
const QString kPasswords[] = {"password",  "hunter2", "Tr0ub4dor&3", "correct horse battery staple",
                              "пароль123", ""};

// Types `password` into `box` as a person would (Cyrillic one character at a time) and waits
// for `bar` to show the estimator's verdict on it: filled to its level, its bits and word.
void expectFollows(QLineEdit* box, ui::StrengthBar* bar, const QString& password) {
    SCOPED_TRACE(password.toStdString());
    // Each sample starts from an empty box; without this the keys would append to the previous
    // sample.
    box->clear();
    for (const QChar c : password)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // ASSERT ends the helper early if keys were lost, so a typing fault is not reported as a bar
    // mismatch.
    ASSERT_EQ(box->text(), password);
    const generator::PasswordStrength expected = estimateStrength(password);
    const QString text =
        QStringLiteral("%1 бит, %2").arg(qRound(expected.bits)).arg(expected.word());
    // The bar may update later than the keys, so the text is polled for up to five seconds; on
    // failure both texts are printed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->text() == text; }, 5000))
        << bar->text().toStdString() << " / " << text.toStdString();
    // The bar's value is the level plus one: a verdict of level 0 expects value 1.
    EXPECT_EQ(bar->value(), expected.level + 1);
    EXPECT_EQ(bar->shown().level, expected.level);
}

class StrengthBarTest : public ::testing::Test {
protected:
    StrengthBarTest() {
        // The settings take the temporary folder, with a trailing slash, as their root, so nothing
        // is written outside it.
        storage::SetDefaultSettings(m_state.SettingsSlots, {}, m_root.path() + u'/',
                                    m_state.ScreenTwips);
        // The one section name is the one the account editor test later gives
        // ShownAccount.section.
        m_state.RecordList =
            storage::RecordList(QStringList{QStringLiteral("Дом") + QString(12, QChar(1))});
    }

    QTemporaryDir m_root;
    platform::FakePlatform m_fake{m_root.path()};
    storage::AppState m_state;
};

TEST_F(StrengthBarTest, TheGeneratorsBarFollowsItsPassword) {
    ui::Form4 window(m_state, m_fake.platform());
    auto* result = window.findChild<QLineEdit*>(QStringLiteral("Res"));
    auto* bar = window.findChild<ui::StrengthBar*>(QStringLiteral("StrengthBar"));
    ASSERT_TRUE(result && bar);
    for (const QString& password : kPasswords) expectFollows(result, bar, password);
}

TEST_F(StrengthBarTest, TheAccountEditorsBarFollowsThePasswordField) {
    bool checked = false;
    // The handler runs inside the editor's modal dialog and must press CmdCancel so the modal loop
    // returns and addakk can finish.
    onNextModal([&](QDialog* dialog) {
        auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("Text1(2)"));
        auto* bar = dialog->findChild<ui::StrengthBar*>(QStringLiteral("StrengthBar"));
        // If either child is missing, `checked` stays false and the EXPECT after addakk fails, but
        // the dialog is still cancelled.
        if (password && bar) {
            for (const QString& typed : kPasswords) expectFollows(password, bar, typed);
            checked = true;
        }
        dialog->findChild<QPushButton*>(QStringLiteral("CmdCancel"))->click();
    });
    ui::Form3 editor(m_state, m_fake.platform(), nullptr);
    ui::ShownAccount shown;
    shown.section = QStringLiteral("Дом");
    // addakk opens the dialog synchronously; the checks run in the callback registered above.
    editor.addakk(shown, false);
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace vaultrix::test
