#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "storage/NewBase.h"
#include "storage/OpenBase.h"
#include "storage/PendingChange.h"

namespace vaultrix::storage {
namespace {

// Leaving a base that cannot be saved loses only what differs from its file; where the user
// looked and where the window stood are no such loss.
TEST(PendingChangeTest, OnlyWhatTheFileLacksBesidesTheSelectionCounts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("base.dat");
    ASSERT_TRUE(createBase(path, "pw", "bf", {}).ok());
    const auto opened = [&] {
        AppState state;
        EXPECT_TRUE(openBase(state, path, u"pw").ok());
        state.BaseChanged = true;
        return state;
    };
    AppState state = opened();
    state.SettingsSlots.setValue(Slot::SelectedSection, "1");
    state.SettingsSlots.setValue(Slot::SelectedAccount, "4");
    state.SettingsSlots.setValue(Slot::MainWindowPlace, "15|30");
    EXPECT_FALSE(hasUnsavedChange(state));
    state.BaseChanged = false;
    EXPECT_FALSE(hasUnsavedChange(state));

    state = opened();
    state.SettingsSlots.setValue(Slot::PasswordHint, "new hint");
    EXPECT_TRUE(hasUnsavedChange(state));

    state = opened();
    state.RecordList.addSection("Банк");
    EXPECT_TRUE(hasUnsavedChange(state));

    state = opened();
    state.BasePath = dir.filePath("gone.dat");
    EXPECT_TRUE(hasUnsavedChange(state)) << "a file that cannot be read tells nothing";
}

}  // namespace
}  // namespace vaultrix::storage
