#include <gtest/gtest.h>

#include "MemoryMaps.h"
#include "QtPrinters.h"
#include "storage/AppState.h"

using namespace vaultrix::storage;

TEST(AppState, MasterPasswordCountsAsSetOnlyWhenChosenByTheUser) {
    const struct {
        QString password;
        bool set;
    } cases[] = {
        {"", false}, {"Kiwo", false}, {"kiwo", true}, {"Kiwo ", true}, {"секрет", true},
    };
    for (const auto& c : cases) {
        AppState state;
        state.MasterPassword = c.password;
        EXPECT_EQ(state.masterPasswordIsSet(), c.set) << c.password.toStdString();
    }
}

TEST(AppState, StartsWithFortyEmptySlotsAndNoRecords) {
    const AppState state;
    EXPECT_EQ(state.SettingsSlots.count(), 40);
    EXPECT_TRUE(state.RecordList.isEmpty());
    EXPECT_FALSE(state.BaseChanged);
}

// Every holder of the master password, a short one (no room inside the holder's own object) as
// much as a long one: a copy of the state and the key remembered of the file included.
TEST(AppState, TheMasterPasswordLiesInLockedMemoryLeftOutOfCoreFiles) {
    for (const QStringView password : {u"пароль", u"длинный мастер-пароль из многих слов"}) {
        AppState state;
        state.MasterPassword = password;
        state.Loaded.password = state.MasterPassword;
        const AppState copy = state;
        for (const LockedText* text : std::initializer_list<const LockedText*>{
                 &state.MasterPassword, &state.Loaded.password, &copy.MasterPassword}) {
            ASSERT_EQ(*text, password);
            const auto mapping = vaultrix::test::mappingAt(text->view().data());
            ASSERT_TRUE(mapping);
            EXPECT_TRUE(mapping->locked);
            EXPECT_TRUE(mapping->leftOutOfDumps);
        }
    }
}
