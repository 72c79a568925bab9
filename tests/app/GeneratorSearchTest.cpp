#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "platform/QtClipboard.h"
#include "platform/X11SyntheticInput.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"

// Xlib's macros (Status, Bool) clash with Qt's and GoogleTest's names: it comes last.
#include "XWindows.h"

// The generator and the search window of the real program, driven by keys on an X server of the
// test's own; what they did is read from the clipboard and from the base on disk.
namespace {

namespace storage = vaultrix::storage;
using namespace vaultrix::test;
using vaultrix::platform::KeyAction;
using vaultrix::platform::X11SyntheticInput;

const QString kMainTitle = vaultrix::storage::windowCaption(false);

QString record(QStringList fields) {
    while (fields.size() < storage::kRecordFieldCount) fields << QString();
    return fields.join(QChar(1));
}

void press(X11SyntheticInput& keyboard, Display* display, Qt::Key key, bool ctrl = false) {
    if (ctrl) keyboard.sendKey(Qt::Key_Control, KeyAction::Press);
    keyboard.sendKey(key, KeyAction::Press);
    keyboard.sendKey(key, KeyAction::Release);
    if (ctrl) keyboard.sendKey(Qt::Key_Control, KeyAction::Release);
    XFlush(display);
}

// What the X clipboard offers as `target`, read by another process.
QByteArray clipboard(const QString& target = {}) {
    QProcess xclip;
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("-selection"),
                          QStringLiteral("clipboard")};
    if (!target.isEmpty()) arguments << QStringLiteral("-t") << target;
    xclip.start(QStringLiteral("xclip"), arguments);
    xclip.waitForFinished(10000);
    const QByteArray problem = xclip.readAllStandardError();
    if (!problem.isEmpty()) qWarning("xclip: %s", problem.constData());
    return xclip.readAllStandardOutput();
}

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

TEST(GeneratorAndSearch, UnderXvfb) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString base = home.filePath(QStringLiteral("base.dat"));
    storage::AppState created = storage::newBaseState(base, QString(), QStringLiteral("rc"), {});
    created.RecordList = storage::RecordList(
        {record({"Дом", "wifi", "me", "p1"}), record({"Работа", "alpha", "a", "p2"}),
         record({"Работа", "server", "root", "p3", "", "", "ключ от zebracorn сервера"})});
    created.BaseChanged = true;
    ASSERT_EQ(storage::SaveBase(created).status, storage::SaveStatus::Saved);

    QProcess program;
    program.setProcessEnvironment(ownUserEnvironment(home.path()));
    program.start(QStringLiteral(VAULTRIX_GUI_BINARY), {base});
    ASSERT_TRUE(program.waitForStarted(5000));
    ASSERT_TRUE(waitForTitle(kMainTitle, 20000).contains(kMainTitle));

    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    ASSERT_TRUE(display);
    X11SyntheticInput keyboard(display.get());
    ASSERT_TRUE(keyboard.canSynthesize());
    // Nothing gives a window the focus without a window manager: a click on the account list.
    const auto focusMain = [&] {
        const std::optional<QPoint> onList =
            pointInWindow(display.get(), kMainTitle, QPoint(40, 150));
        ASSERT_TRUE(onList);
        keyboard.clickAt(*onList);
        XFlush(display.get());
        ASSERT_TRUE(waitForFocus(display.get(), kMainTitle, 20000));
    };
    focusMain();

    const QString generatorTitle = QStringLiteral("Генератор паролей");
    press(keyboard, display.get(), Qt::Key_G, true);
    ASSERT_TRUE(waitForTitle(generatorTitle, 20000).contains(generatorTitle));
    ASSERT_TRUE(waitForFocus(display.get(), generatorTitle, 20000));
    press(keyboard, display.get(), Qt::Key_G, true);
    press(keyboard, display.get(), Qt::Key_C, true);
    QByteArray copied;
    for (int i = 0; i < 50 && copied.isEmpty(); ++i) {
        copied = clipboard();
        if (copied.isEmpty()) QThread::msleep(100);
    }
    EXPECT_FALSE(copied.isEmpty());
    EXPECT_FALSE(copied.contains('\n'));
    EXPECT_EQ(clipboard(QString::fromLatin1(vaultrix::platform::kPasswordHintType)),
              QByteArray(vaultrix::platform::kPasswordHintSecret))
        << clipboard(QStringLiteral("TARGETS")).toStdString();
    press(keyboard, display.get(), Qt::Key_Escape);
    QThread::msleep(300);

    focusMain();
    const QString searchTitle = QStringLiteral("Поиск - Vaultrix");
    press(keyboard, display.get(), Qt::Key_F, true);
    ASSERT_TRUE(waitForTitle(searchTitle, 20000).contains(searchTitle));
    ASSERT_TRUE(waitForFocus(display.get(), searchTitle, 20000));
    ASSERT_TRUE(keyboard.typeText(QStringLiteral("zebracorn")));
    press(keyboard, display.get(), Qt::Key_Return);
    QThread::msleep(500);

    // Closing the main window saves the base with the account it shows.
    closeWindow(display.get(), kMainTitle);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0);
    storage::AppState saved;
    saved.ProgramKey = QString::fromUtf16(storage::kProgramKey);
    ASSERT_TRUE(storage::openBase(saved, base, QString()).ok());
    EXPECT_EQ(saved.SettingsSlots.value(storage::Slot::SelectedSection), QStringLiteral("1"));
    EXPECT_EQ(saved.SettingsSlots.value(storage::Slot::SelectedAccount), QStringLiteral("1"));
}

}  // namespace
