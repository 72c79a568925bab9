#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include "platform/fake/FakePlatform.h"
#include "shell/TrayArea.h"

namespace vaultrix::shell {
namespace {

// The icon and its menu with every action the process would take written down instead.
struct TrayFixture {
    TrayFixture()
        : area(state, fake.tray(), *fake.platform().shell,
               {.restore = [this] { note(QStringLiteral("restore")); },
                .showGenerator = [this] { note(QStringLiteral("generator")); },
                .lock = [this] { note(QStringLiteral("lock")); },
                .showAbout = [this] { note(QStringLiteral("about")); },
                .exit = [this] { note(QStringLiteral("exit")); },
                .programFolderPresent = [this] { return folderPresent; }}) {}

    void note(const QString& action) {
        done << action;
        if (onAction) onAction();
    }
    QAction* entry(int index) {
        return fake.tray().menu()->findChild<QAction*>(QStringLiteral("pMnu(%1)").arg(index));
    }

    QTemporaryDir root;
    platform::FakePlatform fake{root.path()};
    storage::AppState state;
    bool folderPresent = true;
    QStringList done;
    // Runs inside an action, as a message box's event loop would let another click in.
    std::function<void()> onAction;
    TrayArea area;
};

TEST(TrayArea, EachMenuEntryAndClickLeadsToItsOwnAction) {
    TrayFixture f;
    for (const int entry : {0, 1, 3, 5, 7}) f.entry(entry)->trigger();
    EXPECT_EQ(f.done, (QStringList{"restore", "generator", "lock", "about", "exit"}));

    const struct {
        const char* name;
        platform::TrayClick click;
        bool folderPresent;
        QStringList done;
    } clicks[] = {
        {"left", platform::TrayClick::Left, true, {"restore"}},
        {"right: the host opens the menu", platform::TrayClick::Right, true, {}},
        {"left, program folder gone", platform::TrayClick::Left, false, {}},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        f.done.clear();
        f.folderPresent = c.folderPresent;
        f.fake.tray().click(c.click);
        EXPECT_EQ(f.done, c.done);
    }
}

// Restoring may show a message box (the program could not be started again); a click that
// arrives while it is open is dropped, and the next click after it counts again.
TEST(TrayArea, AClickWhileTheLastOneIsHandledIsDropped) {
    TrayFixture f;
    f.onAction = [&f] {
        f.onAction = nullptr;
        f.fake.tray().click(platform::TrayClick::Left);
    };
    f.fake.tray().click(platform::TrayClick::Left);
    EXPECT_EQ(f.done, QStringList{"restore"});
    f.fake.tray().click(platform::TrayClick::Left);
    EXPECT_EQ(f.done, (QStringList{"restore", "restore"}));
}

}  // namespace
}  // namespace vaultrix::shell
