#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "QtPrinters.h"
#include "platform/fake/FakePlatform.h"
#include "shell/ClearClipboard.h"
#include "storage/AppState.h"

using vaultrix::platform::FakeClipboard;
using vaultrix::platform::FakePlatform;

namespace {

// Cleared means the program holds empty text in the clipboard, and in the primary selection
// when that held the program's own text: a clipboard given up is one a clipboard manager may
// fill again with the password.
TEST(ClearClipboard, ClearsUnlessSlot35KeepsTextThatIsNotTheHiddenPassword) {
    const struct {
        const char* slot35;
        const char* held;
        bool cleared;
    } cases[] = {
        {"0", "pa55", true},
        {"0", "copied by the user", true},
        {"1", "pa55", true},
        {"1", "copied by the user", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.slot35) + " " + c.held);
        QTemporaryDir root;
        FakePlatform fake(root.path());
        FakeClipboard& clipboard = fake.clipboard();
        vaultrix::storage::AppState state;
        state.SettingsSlots.setValue(vaultrix::storage::Slot::ClearOnlyOwnClipboard, c.slot35);
        vaultrix::ui::RunState run;
        run.HiddenPasswordInClipboard = "pa55";
        clipboard.setOutsideText(c.held);
        clipboard.setOwnSelection("pa55");

        vaultrix::shell::ClearClipboard(state, run, *fake.platform().clipboard);

        EXPECT_EQ(clipboard.text(), c.cleared ? QString() : QString(c.held));
        EXPECT_EQ(clipboard.isOwn(), c.cleared);
        EXPECT_TRUE(clipboard.hasText());
        EXPECT_EQ(clipboard.selectionText(), c.cleared ? QString() : QString("pa55"));
    }
}

TEST(ClearClipboard, LeavesASelectionOfAnotherProgramAlone) {
    QTemporaryDir root;
    FakePlatform fake(root.path());
    fake.clipboard().setOutsideText("pa55");
    fake.clipboard().setOutsideSelection("their text");
    vaultrix::shell::ClearClipboard({}, {}, *fake.platform().clipboard);
    EXPECT_EQ(fake.clipboard().text(), "");
    EXPECT_EQ(fake.clipboard().selectionText(), "their text");
}

}  // namespace
