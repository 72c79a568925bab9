#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "QtPrinters.h"
#include "platform/fake/FakePlatform.h"

using namespace vaultrix::platform;

namespace {

class FakePlatformTest : public ::testing::Test {
protected:
    QTemporaryDir m_root;
    FakePlatform m_fake{m_root.path()};
    Platform& m_platform = m_fake.platform();
};

MessageRequest question(const QString& text, MessageButtons buttons) {
    MessageRequest request;
    request.text = text;
    request.icon = MessageIcon::Question;
    request.buttons = buttons;
    return request;
}

TEST_F(FakePlatformTest, MessageBoxesAreAnsweredInQueueOrderThenClosed) {
    m_fake.dialogs().queueAnswer(MessageAnswer::Yes);
    m_fake.dialogs().queueAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(m_platform.dialogs->message(question("1", MessageButtons::YesNo)),
              MessageAnswer::Yes);
    EXPECT_EQ(m_platform.dialogs->message(question("2", MessageButtons::OkCancel)),
              MessageAnswer::Cancel);
    // Nothing queued: the box is closed, which answers as its cancel or only button.
    const struct {
        MessageButtons buttons;
        MessageAnswer answer;
    } closed[] = {
        {MessageButtons::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageAnswer::Cancel},
        {MessageButtons::YesNo, MessageAnswer::No},
        {MessageButtons::YesNoCancel, MessageAnswer::Cancel},
        {MessageButtons::RetryCancel, MessageAnswer::Cancel},
        {MessageButtons::AbortRetryIgnore, MessageAnswer::Abort},
    };
    for (const auto& c : closed) {
        EXPECT_EQ(m_platform.dialogs->message(question("3", c.buttons)), c.answer);
    }
}

TEST_F(FakePlatformTest, MessageBoxesAreKeptWithTextTitleAndIcon) {
    MessageRequest request;
    request.text = "База не существует!";
    request.icon = MessageIcon::Error;
    m_platform.dialogs->message(request);
    ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
    const MessageRequest& shown = m_fake.dialogs().messages().first();
    EXPECT_EQ(shown.text, "База не существует!");
    EXPECT_EQ(shown.title, "Vaultrix");  // a box without a title of its own
    EXPECT_EQ(shown.icon, MessageIcon::Error);
    EXPECT_EQ(m_fake.log().calls(), QStringList{"dialogs.message Vaultrix | База не существует!"});
}

TEST_F(FakePlatformTest, InputAndFontDialogsGiveTheirQueuedAnswersThenCancel) {
    m_fake.dialogs().queueInput(QString("Новый раздел"));
    EXPECT_EQ(m_platform.dialogs->inputBox({}), std::optional<QString>("Новый раздел"));
    EXPECT_EQ(m_platform.dialogs->inputBox({}), std::nullopt);

    QFont chosen("Serif");
    chosen.setBold(true);
    m_fake.dialogs().queueFont(chosen);
    EXPECT_EQ(m_platform.dialogs->chooseFont({}), std::optional<QFont>(chosen));
    EXPECT_EQ(m_platform.dialogs->chooseFont({}), std::nullopt);
}

TEST_F(FakePlatformTest, CallsToAllServicesAreLoggedInOrder) {
    m_platform.clipboard->setText("secret", ClipboardText::Secret);
    m_platform.clipboard->clear();
    m_platform.shell->open("https://example.org");
    m_platform.shell->startProgramAgain({"-t", "/b/base.dat"}, WindowState::Minimized);
    m_platform.sessionActions->lockSession();
    m_platform.syntheticInput->sendKey(Qt::Key_Control, KeyAction::Press);
    m_platform.syntheticInput->clickAt({10, 20});
    m_platform.systemInfo->beep();
    EXPECT_EQ(m_fake.log().calls(), (QStringList{
                                        "clipboard.setSecret secret",
                                        "clipboard.clear",
                                        "shell.open https://example.org",
                                        "shell.startProgramAgain minimized|-t|/b/base.dat",
                                        "session.lock",
                                        "input.key 1000021 press",
                                        "input.click 10,20",
                                        "system.beep",
                                    }));
}

TEST_F(FakePlatformTest, ShellAnswersWithQueuedFailuresThenSucceeds) {
    m_fake.shell().queueResult({ShellError::NotFound, "нет"});
    EXPECT_EQ(m_platform.shell->open("/nowhere").error, ShellError::NotFound);
    EXPECT_TRUE(m_platform.shell->open("/nowhere").ok());
}

TEST_F(FakePlatformTest, ClipboardTellsTextFromPicturesAndSecretsFromPlainText) {
    Clipboard& clipboard = *m_platform.clipboard;
    EXPECT_FALSE(clipboard.hasText());
    m_fake.clipboard().setOutsideText("copied elsewhere");
    EXPECT_EQ(clipboard.text(), "copied elsewhere");
    EXPECT_FALSE(m_fake.clipboard().isSecret());

    clipboard.setText("pa55", ClipboardText::Secret);
    EXPECT_TRUE(m_fake.clipboard().isSecret());
    m_fake.clipboard().setPicture();
    EXPECT_FALSE(clipboard.hasText());
    EXPECT_EQ(clipboard.text(), "");
    EXPECT_FALSE(m_fake.clipboard().isSecret());
}

TEST_F(FakePlatformTest, TheClockMovesOnlyWhenTheTestMovesIt) {
    SystemInfo& system = *m_platform.systemInfo;
    m_fake.systemInfo().setTickCount(59'999);
    EXPECT_EQ(system.tickCount(), 59'999);
    m_fake.systemInfo().advance(1);
    EXPECT_EQ(system.tickCount() / 1000, 60);
}

TEST_F(FakePlatformTest, KeyboardStateCanBeMadeUnreadable) {
    m_fake.systemInfo().setKeyboardLayout(KeyboardLayout{"ru", "Russian"});
    m_fake.systemInfo().setLockKeys(LockKeys{true, false});
    EXPECT_EQ(m_platform.systemInfo->keyboardLayout()->code, "ru");
    EXPECT_TRUE(m_platform.systemInfo->lockKeys()->capsLock);

    m_fake.systemInfo().setKeyboardLayout(std::nullopt);
    m_fake.systemInfo().setLockKeys(std::nullopt);
    EXPECT_FALSE(m_platform.systemInfo->canReadKeyboardState());
    EXPECT_FALSE(m_platform.systemInfo->keyboardLayout());
}

TEST_F(FakePlatformTest, SessionActionsCanBeMadeUnavailable) {
    m_fake.session().setAvailable(false);
    EXPECT_FALSE(m_platform.sessionActions->canReboot());
    EXPECT_FALSE(m_platform.sessionActions->reboot());
    EXPECT_EQ(m_fake.log().calls(), QStringList{"session.reboot"});
}

TEST_F(FakePlatformTest, UserFilesStayBelowTheTestsFolder) {
    const QString root = m_root.path() + u'/';
    for (const QString& path :
         {m_platform.userStore->settingsFile(), m_platform.userStore->stateFolder(),
          m_platform.userStore->tempFolder(),
          m_platform.specialFolders->path(SpecialFolder::Desktop),
          m_platform.specialFolders->path(SpecialFolder::Startup),
          m_platform.specialFolders->path(SpecialFolder::StartMenu)}) {
        EXPECT_TRUE(path.startsWith(root)) << path;
    }
}

}  // namespace
