#include "platform/QtClipboard.h"

// Last: it brings in Xlib, whose macros clash with Qt's names.
#include "ProgramOnX.h"

// The generator and the search window of the real program, driven by keys on an X server of the
// test's own; what they did is read from the clipboard and from the base on disk.
namespace vaultrix::test {
namespace {

const QStringList kRecords{
    record({"Дом", "wifi", "me", "p1"}), record({"Работа", "alpha", "a", "p2"}),
    record({"Работа", "server", "root", "p3", "", "", "ключ от zebracorn сервера"})};
const QPoint kCopyPassword(396, 168);

// Asks the window titled `title` to close, as its close box would.
void closeWindow(Display* display, const QString& title) {
    QList<std::pair<QString, Window>> windows;
    collectWindows(display, DefaultRootWindow(display), windows);
    for (const auto& [name, window] : windows) {
        if (name != title) continue;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
}

class GeneratorAndSearchOnX : public ProgramOnX {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramOnX::SetUp());
        if (IsSkipped()) return;
        makeBaseWith(QStringLiteral("base.dat"), kRecords);
        ASSERT_NO_FATAL_FAILURE(startProgram());
    }
};

TEST_F(GeneratorAndSearchOnX, TheGeneratorCopiesOneLineMarkedAsAPassword) {
    const QString generatorTitle = QStringLiteral("Генератор паролей");
    key(Qt::Key_G, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(generatorTitle));
    key(Qt::Key_G, Qt::Key_Control);
    key(Qt::Key_C, Qt::Key_Control);
    EXPECT_TRUE(eventually([] { return !xClipboard().isEmpty(); }));
    EXPECT_FALSE(xClipboard().contains(u'\n'));
    EXPECT_EQ(xClipboard({"-t", QString::fromLatin1(platform::kPasswordHintType)}),
              QString::fromLatin1(platform::kPasswordHintSecret))
        << xClipboard({"-t", "TARGETS"}).toStdString();
}

TEST_F(GeneratorAndSearchOnX, TheSearchHitIsTheAccountTheBaseRemembersOnClosing) {
    const QString searchTitle = QStringLiteral("Поиск - Vaultrix");
    key(Qt::Key_F, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(searchTitle));
    ASSERT_TRUE(m_input->typeText(QStringLiteral("zebracorn")));
    key(Qt::Key_Return);
    // The main window shows the hit: its password is the one copied.
    ASSERT_TRUE(eventually([&] {
        clickOnClient(kCopyPassword);
        return xClipboard() == "p3";
    })) << xClipboard().toStdString();

    // Closing the main window saves the base with the account it shows.
    closeWindow(m_display.get(), kMainTitle);
    ASSERT_TRUE(m_program.waitForFinished(20000));
    EXPECT_EQ(m_program.exitCode(), 0);
    const std::optional<storage::AppState> saved = openBase(m_path, QString());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SettingsSlots.value(storage::Slot::SelectedSection), QStringLiteral("1"));
    EXPECT_EQ(saved->SettingsSlots.value(storage::Slot::SelectedAccount), QStringLiteral("1"));
}

}  // namespace
}  // namespace vaultrix::test
