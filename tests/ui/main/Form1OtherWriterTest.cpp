/*
 * Tests the main window saving a base that another program rewrote after the window read it. SetUp
 * writes a real base with two sections, with the remembered place at the first section and
 * account. A helper then opens the same file as a second copy, changes it and saves it. The tests
 * trigger the window's own save or deletions and check the lists, the messages shown and the
 * reopened file.
 */
#include <QAction>

#include "Form1Fixture.h"
#include "SyncBases.h"
#include "storage/RecordList.h"
#include "storage/SaveNotice.h"

// The main window saving over a base another program wrote since it was read.
namespace {

using namespace vaultrix;
using platform::MessageAnswer;
using test::Form1Fixture;

class Form1OtherWriterTest : public Form1Fixture {
protected:
    void SetUp() override {
        setRecords({test::record({"Почта", "Яндекс", "", "p1"}), test::record({"Работа", "VPN"})});
        m_state.SettingsSlots.setValue(storage::Slot::SelectedSection, "0");
        m_state.SettingsSlots.setValue(storage::Slot::SelectedAccount, "0");
        // The base must exist on disk before loading, because anotherProgramAdds opens that file
        // on its own.
        saveRealBase();
        load();
    }

    // Another program adds an account to the base on disk.
    void anotherProgramAdds(const QString& section, const QString& account) {
        auto other = test::openBase(m_state.BasePath, m_state.MasterPassword.toQString());
        ASSERT_TRUE(other);
        other->RecordList.addSection(section);
        storage::AccountEntry entry;
        entry.values[0] = account;
        other->RecordList.addAccount(section, entry, {});
        // Once flagged as changed, the second copy's save must report Saved, so the file now
        // differs from what the window loaded.
        other->BaseChanged = true;
        ASSERT_EQ(storage::SaveBase(*other).status, storage::SaveStatus::Saved);
    }
};

TEST_F(Form1OtherWriterTest, ASaveShowsWhatAnotherProgramAddedAndKeepsThePersonsPlace) {
    anotherProgramAdds("Банк", "Сбер");
    action("Sav")->trigger();

    // The save merges the other program's section into the sorted combo while the person's section
    // and account stay selected, and exactly one message tells about the other writer.
    EXPECT_EQ(comboItems(), (QStringList{"Банк", "Почта", "Работа"}));
    EXPECT_EQ(combo()->currentText(), "Почта");
    EXPECT_EQ(list()->currentItem()->text(), "Яндекс");
    ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
    EXPECT_TRUE(m_fake.dialogs().messages()[0].text.startsWith("Пока база была открыта"));
    const auto reopened = test::openBase(m_state.BasePath, m_state.MasterPassword.toQString());
    ASSERT_TRUE(reopened);
    EXPECT_GE(reopened->RecordList.findCurrentRecord(u"Банк", u"Сбер"), 0);
}

// Showing the base where it was left is no change: a window only opened and closed writes
// nothing over what another program saved meanwhile. Another choice of the person's is one.
TEST_F(Form1OtherWriterTest, ShowingTheRememberedPlaceIsNoChangeAndAnotherChoiceIs) {
    EXPECT_EQ(combo()->currentText(), "Почта");
    EXPECT_EQ(list()->currentItem()->text(), "Яндекс");
    EXPECT_FALSE(m_state.BaseChanged);
    combo()->setCurrentIndex(1);
    EXPECT_TRUE(m_state.BaseChanged);
    EXPECT_EQ(m_state.SettingsSlots.value(storage::Slot::SelectedSection), "1");
}

TEST_F(Form1OtherWriterTest, ANewKeyElsewhereKeepsTheChangesAndOffersASeparateBase) {
    const QByteArray theirs = [&] {
        auto other = test::openBase(m_state.BasePath, m_state.MasterPassword.toQString());
        // The other copy gets a new master password and verifier, so the window's key no longer
        // fits the file on disk.
        storage::replaceMasterPassword(*other, u"новый пароль");
        storage::renewVerifier(*other);
        other->BaseChanged = true;
        EXPECT_EQ(storage::SaveBase(*other).status, storage::SaveStatus::Saved);
        return test::fileBytes(m_state.BasePath);
    }();
    const QString separate = m_root.filePath("separate.dat");
    // The queued Yes accepts the offer of a separate base, and the file dialog then returns
    // separate.dat.
    m_fake.dialogs().queueAnswer(MessageAnswer::Yes);
    m_fake.dialogs().queueFile(separate);
    m_state.RecordList.addSection("Новый");
    action("Sav")->trigger();

    // The other program's bytes stay intact and the window still counts its changes as unsaved,
    // while its new section lands in the separate file under the window's own password.
    EXPECT_EQ(test::fileBytes(m_state.BasePath), theirs) << "the other program's base is untouched";
    EXPECT_TRUE(m_state.BaseChanged);
    ASSERT_GE(m_fake.dialogs().messages().size(), 2);
    EXPECT_TRUE(
        m_fake.dialogs().messages()[0].text.startsWith(storage::kChangedElsewhere.toString()));
    const auto kept = test::openBase(separate, m_state.MasterPassword.toQString());
    ASSERT_TRUE(kept) << "the separate base opens with the window's password";
    EXPECT_TRUE(kept->RecordList.sections().contains("Новый"));
}

// Deleting while another program added to the base: the save takes its records in, and the
// lists show them beside what the person kept, with nothing else gone from them.
struct DeleteBesideCase {
    const char* name;
    const char* otherSection;
    const char* otherAccount;
    // An index into the combo as it stands before the save brings in the other program's records.
    // With Почта and Работа listed, 1 picks Работа, which Delraz removes, so the save leaves Банк
    // and Почта.
    int chosenSection;
    // The name of the action to trigger.
    const char* command;
    // Expected combo items, then the current section, then the listed accounts after the save.
    QStringList sections;
    QString section;
    QStringList accounts;
};

class DeleteBesideOtherWriterTest : public Form1OtherWriterTest,
                                    public ::testing::WithParamInterface<DeleteBesideCase> {};

TEST_P(DeleteBesideOtherWriterTest, TheListsShowTheirRecordsAndWhatThePersonKept) {
    const DeleteBesideCase& c = GetParam();
    anotherProgramAdds(c.otherSection, c.otherAccount);
    // Del deletes only while the accounts list has the keyboard.
    loadShown();
    combo()->setCurrentIndex(c.chosenSection);
    list()->setFocus();
    // The answer is queued before the trigger so it is already there when the deletion asks for
    // confirmation.
    m_fake.dialogs().queueAnswer(MessageAnswer::Ok);
    action(c.command)->trigger();

    EXPECT_EQ(comboItems(), c.sections);
    EXPECT_EQ(combo()->currentText(), c.section);
    EXPECT_EQ(listItems(), c.accounts);
    const auto reopened = test::openBase(m_state.BasePath, m_state.MasterPassword.toQString());
    ASSERT_TRUE(reopened);
    // The record the other program added must survive in the saved file, whatever the person
    // deleted.
    EXPECT_GE(reopened->RecordList.findCurrentRecord(QString::fromUtf8(c.otherSection),
                                                     QString::fromUtf8(c.otherAccount)),
              0);
}

// In the Account case, index 0 is Почта and Delakk removes its only account the window knew, so
// the list holds just the one the other program added.
INSTANTIATE_TEST_SUITE_P(
    Deletions, DeleteBesideOtherWriterTest,
    ::testing::Values(
        DeleteBesideCase{
            "Section", "Банк", "Сбер", 1, "Delraz", {"Банк", "Почта"}, "Почта", {"Яндекс"}},
        DeleteBesideCase{
            "Account", "Почта", "Gmail", 0, "Delakk", {"Почта", "Работа"}, "Почта", {"Gmail"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
