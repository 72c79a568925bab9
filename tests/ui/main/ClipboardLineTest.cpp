/*
 * Tests the main window's clipboard line: the label that previews the clipboard, its clear button,
 * and the template menu that writes a generated password to the clipboard. Form1Fixture supplies
 * the state, the fake platform's clipboard and call log, and load(), which builds the window from
 * the current settings. So each case sets slots and run state before load and sets the clipboard
 * after it. ShowClipboardLine is called directly to refresh the label rather than waiting for it
 * to refresh.
 */
#include <QMenu>
#include <QTest>

#include "Form1Fixture.h"
#include "QtPrinters.h"
#include "ui/main/ClipboardLine.h"

namespace vaultrix::test {
namespace {

class ClipboardLineTest : public Form1Fixture {
protected:
    QLabel* line() const { return child<QLabel>("Label10"); }
    // The clear button counts as shown when its picture is not hidden.
    bool clearButtonShown() const { return !picture("Pn(13)")->isHidden(); }
};

TEST_F(ClipboardLineTest, ShowsTheClipboardAndMasksTheHiddenPassword) {
    const QString hundred = QString(60, u'a') + QString(40, u'b');
    // Traced rows: a clipboard equal to the remembered hidden password, with hiding on, shows 20
    // stars. With hiding off, or with a different remembered password, it shows as is. 100
    // characters are cut to the first 70. A turned-off line, empty text and a picture all show
    // nothing.
    const struct {
        const char* showLine;
        const char* hide;
        QString hidden;
        std::optional<QString> clipboard;  // nothing: a picture
        QString shown;
    } cases[] = {
        {"1", "1", "pa55", QString("pa55"), QString(20, u'*')},
        {"1", "0", "pa55", QString("pa55"), "pa55"},
        {"1", "1", "other", QString("pa55"), "pa55"},
        {"1", "1", "", hundred, hundred.left(70)},
        {"0", "1", "", QString("text"), ""},
        {"1", "1", "", QString(""), ""},
        {"1", "1", "", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // Slots are set before load() so the window reads them while it is built.
        m_state.SettingsSlots.setValue(storage::Slot::ShowClipboardLine, c.showLine);
        m_state.SettingsSlots.setValue(storage::Slot::HidePasswords, c.hide);
        m_run.HiddenPasswordInClipboard = c.hidden;
        load();
        if (c.clipboard) {
            m_fake.clipboard().setOutsideText(*c.clipboard);
        } else {
            m_fake.clipboard().setPicture();
        }
        m_window->clipboardLine().ShowClipboardLine();
        EXPECT_EQ(line()->text(), c.shown);
        // The clear button is visible exactly when the label has text.
        EXPECT_EQ(clearButtonShown(), !c.shown.isEmpty());
    }
}

TEST_F(ClipboardLineTest, HiddenCopyIsMaskedAndShownCopyIsNot) {
    const struct {
        const char* passwordTitle;
        QString shown;
    } cases[] = {{"", QString(20, u'*')}, {"Пароль--", "pa55"}};
    for (const auto& c : cases) {
        // Run state and clipboard are reset for each case, so the first case's remembered password
        // cannot mask the second.
        m_run = {};
        m_fake.clipboard().setOutsideText("");
        setRecords({record(
            {"S", "acc", "me", "pa55", "", "", "", "", "", QString::fromUtf8(c.passwordTitle)})});
        load();
        // Copying the password field through ImCopy(2) is what fills HiddenPasswordInClipboard
        // when that field is masked, which decides the preview.
        QTest::mouseClick(picture("ImCopy(2)"), Qt::LeftButton);
        m_window->clipboardLine().ShowClipboardLine();
        EXPECT_EQ(line()->text(), c.shown);
        // The button clears it whatever slot 35 says.
        m_state.SettingsSlots.setValue(storage::Slot::ClearOnlyOwnClipboard, "1");
        m_fake.clipboard().setOutsideText("user's own");
        // With the own-clipboard-only slot on and foreign text in the clipboard, Pn(13) still
        // empties the clipboard and the label and hides itself.
        QTest::mouseClick(picture("Pn(13)"), Qt::LeftButton);
        EXPECT_EQ(m_fake.clipboard().text(), "");
        EXPECT_EQ(line()->text(), "");
        EXPECT_FALSE(clearButtonShown());
    }
}

TEST_F(ClipboardLineTest, TemplateMenuPutsAFreshPasswordInTheClipboard) {
    setRecords({record({"S", "acc"})});
    load();
    // A right-button release on Im(5) opens the context menu "men", which holds the template
    // submenu "mbuf".
    QTest::mouseRelease(picture("Im(5)"), Qt::RightButton);
    auto* templates = child<QMenu>("mbuf");
    ASSERT_TRUE(templates->menuAction()->isVisible());
    QStringList names;
    for (const QAction* entry : templates->actions()) names << entry->text();
    EXPECT_EQ(names, (QStringList{"Средний", "Сильный", "Особый"}));
    child<QMenu>("men")->close();

    // A sentinel, so the test can show that writing a template password leaves the remembered
    // hidden password alone.
    m_run.HiddenPasswordInClipboard = "old";
    m_fake.log().clear();
    child<QAction>("mShabl(1)")->trigger();
    // One write for the choice: a Wayland compositor may keep only the first.
    EXPECT_EQ(m_fake.log().calls(), QStringList{"clipboard.setText " + m_fake.clipboard().text()});
    EXPECT_FALSE(m_fake.clipboard().text().isEmpty());
    // The generated password is written as plain text, not as a secret, unlike a copied password.
    EXPECT_FALSE(m_fake.clipboard().isSecret());
    EXPECT_EQ(m_run.HiddenPasswordInClipboard, "old");

    // One template fewer: the menu follows.
    m_state.SettingsSlots.setValue(
        storage::Slot::GeneratorTemplates,
        m_state.SettingsSlots.value(storage::Slot::GeneratorTemplates).section(QChar(2), 0, 0));
    // The menu is rebuilt from the slot each time it opens, so keeping only the text before the
    // first QChar(2) leaves one entry.
    QTest::mouseRelease(picture("Im(5)"), Qt::RightButton);
    EXPECT_EQ(templates->actions().size(), 1);
    child<QMenu>("men")->close();

    // With no templates at all, the submenu's action is hidden rather than shown empty.
    m_state.SettingsSlots.setValue(storage::Slot::GeneratorTemplates, QString());
    QTest::mouseRelease(picture("Im(5)"), Qt::RightButton);
    EXPECT_FALSE(templates->menuAction()->isVisible());
}

}  // namespace
}  // namespace vaultrix::test
