#include <gtest/gtest.h>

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
