/*
 * Tests what the main window does with an account's value labels: copying them, their colours,
 * opening them by class, and dragging one onto another program to type it there. The fake platform
 * logs every shell, clipboard and input call as text. So each test clears the log, sends mouse
 * events and compares the list of calls. key, pressOn, dragFrom and pastingCalls build those
 * events and expected lists. Options in a field's title, such as p:, w: and k:, add typed keys or
 * pauses after opening, as the cases show.
 */
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QToolTip>

#include "Form1Fixture.h"
#include "QtPrinters.h"
#include "storage/ProductInfo.h"
#include "ui/common/SessionLimits.h"
#include "ui/main/DragTyping.h"

namespace vaultrix::test {
namespace {

using platform::MessageIcon;
using platform::ShellError;

QString key(Qt::Key key, bool press) {
    // The key code is written in hex as the fake logs it: Qt::Key_Tab (0x01000001) gives
    // "input.key 1000001 press".
    return QStringLiteral("input.key %1 %2").arg(int(key), 0, 16).arg(press ? "press" : "release");
}

// A value label's press, as the user makes it.
void pressOn(QWidget* label, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Press and release at the same point, with no move between, so it counts as a click and not
    // as a drag.
    QTest::mousePress(label, Qt::LeftButton, modifiers, QPoint(5, 5));
    QTest::mouseRelease(label, Qt::LeftButton, modifiers, QPoint(5, 5));
}

// Presses on the label, moves sideways with the button held, and lets go at `drop` (global).
void dragFrom(QWidget* label, QPoint drop) {
    const QPoint start(5, 5);
    auto send = [label](QEvent::Type type, QPoint global, Qt::MouseButton button,
                        Qt::MouseButtons held) {
        // Events are sent straight to the label with local positions worked out from global ones,
        // so the release can lie far outside the window.
        const QPoint local = label->mapFromGlobal(global);
        QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    };
    const QPoint origin = label->mapToGlobal(start);
    send(QEvent::MouseButtonPress, origin, Qt::LeftButton, Qt::LeftButton);
    // 20 pixels sideways with the button held is past the drag threshold; ShortMovesAreNoDrag
    // shows that two are not.
    send(QEvent::MouseMove, origin + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, drop, Qt::LeftButton, Qt::NoButton);
}

class FieldActionsTest : public Form1Fixture {
protected:
    // One account whose web field holds `web` under the title `webTitle`.
    void oneAccount(const QString& web = QString(), const QString& webTitle = QString(),
                    const QString& comment = QString(), const QString& passwordTitle = QString()) {
        // value(1) shows "me", value(2) the password, value(3) the web field and value(4) the mail
        // field; passwordTitle and webTitle are the 10th and 11th fields.
        setRecords({record({"S", "acc", "me", "pa55", web, "me@example.org", comment, "", "",
                            passwordTitle, webTitle, "", "notes.bin"})});
    }

    QStringList calls() { return callsBesideDialogs(); }
    const QList<platform::MessageRequest>& messages() { return m_fake.dialogs().messages(); }
};

TEST_F(FieldActionsTest, CopyGivesTheRealPasswordAndRemembersItOnlyWhenHidden) {
    const struct {
        const char* passwordTitle;
        bool hidden;
    } cases[] = {{"", true}, {"Пароль--", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passwordTitle);
        m_run = {};
        m_fake.clipboard().setOutsideText("");
        oneAccount({}, {}, {}, QString::fromUtf8(c.passwordTitle));
        load();
        // An empty password title masks the value as 20 stars; this is asserted first so each case
        // is the one it claims to be.
        ASSERT_EQ(value(2)->text() == QString(20, u'*'), c.hidden);
        m_fake.log().clear();

        QTest::mouseClick(picture("ImCopy(2)"), Qt::LeftButton);

        // One write for the click: a Wayland compositor may keep only the first.
        EXPECT_EQ(calls(), QStringList{"clipboard.setSecret pa55"});
        EXPECT_EQ(m_fake.clipboard().text(), "pa55");
        // The password goes in as a secret, and it is remembered only when masked, so the
        // clipboard line knows to mask it.
        EXPECT_TRUE(m_fake.clipboard().isSecret());
        EXPECT_EQ(m_run.HiddenPasswordInClipboard, c.hidden ? "pa55" : "");
    }
}

TEST_F(FieldActionsTest, CopyGivesOtherFieldsAsShown) {
    oneAccount("https://example.org");
    load();
    QTest::mouseClick(picture("ImCopy(1)"), Qt::LeftButton);
    // Other fields are copied as plain text and never set HiddenPasswordInClipboard.
    EXPECT_EQ(m_fake.clipboard().text(), "me");
    EXPECT_FALSE(m_fake.clipboard().isSecret());
    QTest::mouseClick(picture("ImCopy(3)"), Qt::LeftButton);
    EXPECT_EQ(m_fake.clipboard().text(), "https://example.org");
    EXPECT_EQ(m_run.HiddenPasswordInClipboard, "");
}

TEST_F(FieldActionsTest, ValuesAreColouredByClass) {
    oneAccount("tool.exe");
    load();
    // The colour of the role the label paints its text with.
    EXPECT_EQ(value(3)->palette().color(value(3)->foregroundRole()), QColor(24, 124, 3));
    EXPECT_EQ(value(4)->palette().color(value(4)->foregroundRole()), QColor(0, 0, 255));
    EXPECT_EQ(value(3)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(value(1)->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FieldActionsTest, PressOnAValueOpensItByClass) {
    const QString home = QDir::homePath();
    const struct {
        const char* text;
        const char* title;
        QStringList expected;
    } cases[] = {
        {"https://example.org", "Web", {"shell.open https://example.org"}},
        {"www.example.com", "Web", {"shell.open www.example.com"}},
        {"user@example.org",
         "Mail p:{TAB}",
         {"shell.open mailto:user@example.org", key(Qt::Key_Tab, true), key(Qt::Key_Tab, false)}},
        {"user@host", "Mail", {"shell.open mailto:user@host"}},
        // Its only point is its last character: not an address to mail, handed over as it is.
        {"user@host.", "Mail", {"shell.open user@host."}},
        {"ICQ#: 12345 ", "ICQ", {"shell.open https://icq.im/12345"}},
        {"icq#:12345", "ICQ", {"shell.open icq#:12345"}},
        {"/srv/share/doc.pdf", "Doc w:20", {"shell.open /srv/share/doc.pdf"}},
        {"~/notes.txt",
         "Doc p:~",
         {"shell.open " + home + "/notes.txt", key(Qt::Key_Return, true),
          key(Qt::Key_Return, false)}},
        {"tool.exe --fast \"two words\"",
         "Run w:20 k:13",
         {"shell.runCommandLine tool.exe --fast \"two words\"", "input.pause 20",
          key(Qt::Key_Return, true), key(Qt::Key_Return, false)}},
        {"plain text", "Web p:{TAB}", {}},
    };
    // Traced: a mail address gets mailto: and p:{TAB} then types Tab; "user@host." gets no
    // mailto:. The "ICQ#:" form becomes an icq.im link with its spaces trimmed, while lower-case
    // "icq#:" is passed on as is. "~" expands to the home folder and p:~ types Return. Run with
    // w:20 k:13 runs the command line, pauses 20 and types Return. Plain text opens nothing
    // despite its options.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        oneAccount(QString::fromUtf8(c.text), QString::fromUtf8(c.title));
        load();
        m_fake.log().clear();
        pressOn(value(3));
        EXPECT_EQ(calls(), c.expected);
        // None of these opens raises a message.
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(FieldActionsTest, CtrlSuppressesOpening) {
    oneAccount("https://example.org");
    load();
    m_fake.log().clear();
    // Holding Ctrl turns the press into no action at all.
    pressOn(value(3), Qt::ControlModifier);
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(FieldActionsTest, FailuresToOpenAreShown) {
    const struct {
        const char* text;
        ShellError error;
        QString message;
        bool captionTitle;
        MessageIcon icon;
    } cases[] = {
        {"/no/such/file", ShellError::NotFound,
         "Unable to execute/no/such/file\nFile not found or system is not properly set up for "
         "the Internet.",
         true, MessageIcon::Warning},
        {"https://example.org", ShellError::Failed,
         "Unable to executehttps://example.org\nFile not found or system is not properly set up "
         "for the Internet.",
         true, MessageIcon::Warning},
        {"gone.exe", ShellError::NotFound, "Путь gone.exe не найден!", false, MessageIcon::Warning},
        {"bad.exe", ShellError::Failed, "Ошибка № 75, no such luck", false, MessageIcon::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        oneAccount(QString::fromUtf8(c.text), "Web p:{TAB}");
        load();
        // The queued result makes the next shell call fail with this error and text.
        m_fake.shell().queueResult({c.error, "no such luck"});
        m_fake.log().clear();
        const qsizetype before = messages().size();
        pressOn(value(3));
        ASSERT_EQ(messages().size(), before + 1);
        // Paths and links get the "Unable to execute" text with the window title as caption.
        // Programs get the product name: not found names the path, and a failure adds the shell's
        // text with an error icon.
        EXPECT_EQ(messages().last().text, c.message);
        EXPECT_EQ(messages().last().title,
                  c.captionTitle ? m_window->windowTitle() : storage::kProductName.toString());
        EXPECT_EQ(messages().last().icon, c.icon);
        // No script runs after a failure.
        EXPECT_EQ(calls().size(), 1);
    }
}

// The pauses and keys of pasting a value into another program, after `before` the clipboard
// held, as the fake platform logs them.
QStringList pastingCalls(const QString& setValue, const QString& restore) {
    // A Ctrl chord as logged: Ctrl down, letter down, Ctrl up, letter up, each followed by 5 ms.
    auto ctrlWith = [](Qt::Key letter) {
        return QStringList{
            key(Qt::Key_Control, true),  "input.pause 5", key(letter, true),  "input.pause 5",
            key(Qt::Key_Control, false), "input.pause 5", key(letter, false), "input.pause 5"};
    };
    // Clear the clipboard, select all and erase the target's text, write the value, paste it, wait
    // kPasteSettleMs, then restore the earlier clipboard.
    return QStringList{"input.pause 10", "clipboard.clear", "input.pause 10"} +
           ctrlWith(Qt::Key_A) +
           QStringList{key(Qt::Key_Backspace, true),
                       "input.pause 5",
                       key(Qt::Key_Backspace, false),
                       "input.pause 10",
                       setValue,
                       "input.pause 5"} +
           ctrlWith(Qt::Key_V) +
           QStringList{QStringLiteral("input.pause %1").arg(ui::kPasteSettleMs), restore};
}

TEST_F(FieldActionsTest, DragTypesTheRealPasswordAndPutsTheClipboardBack) {
    const struct {
        int field;
        bool picture;
        QString setValue;
        QString restore;
    } cases[] = {
        {2, false, "clipboard.setSecret pa55", "clipboard.setText before"},
        {1, false, "clipboard.setText me", "clipboard.setText before"},
        // Something that is not text cannot be put back: the clipboard ends with empty text.
        {1, true, "clipboard.setText me", "clipboard.setText "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        oneAccount();
        load();  // not shown, so not the active window: the drop went elsewhere
        if (c.picture) {
            m_fake.clipboard().setPicture();
        } else {
            m_fake.clipboard().setOutsideText("before");
        }
        m_fake.log().clear();
        // A point far off the window, so the drop lands in some other program.
        const QPoint drop(3000, 3000);
        dragFrom(value(c.field), drop);
        // The paste runs on timers, so the test waits until the restoring setText is the last
        // call.
        QTRY_VERIFY(!calls().isEmpty() && calls().last().startsWith("clipboard.setText"));
        EXPECT_EQ(calls(),
                  QStringList{"input.click 3000,3000"} + pastingCalls(c.setValue, c.restore));
        EXPECT_EQ(m_fake.clipboard().text(), c.picture ? "" : "before");
    }
}

TEST_F(FieldActionsTest, DragDroppedOnTheProgramItselfTypesNothing) {
    oneAccount();
    // Unlike load(), the window is shown here and becomes the active one.
    loadShown();
    m_fake.log().clear();
    // On its own window: not even a click.
    dragFrom(value(1), m_window->mapToGlobal(m_window->rect().center()));
    EXPECT_TRUE(calls().isEmpty());
    // Elsewhere, but the window stayed the active one: the click landed on nothing that took the
    // focus.
    dragFrom(value(1), QPoint(3000, 3000));
    // The drag's typing is done once TimerCur stops; the 10 ms pauses are dropped so that only the
    // click has to match.
    QTRY_VERIFY(!child<QTimer>("TimerCur")->isActive());
    QStringList typed = calls();
    typed.removeAll("input.pause 10");
    EXPECT_EQ(typed, QStringList{"input.click 3000,3000"});
}

// A session that cannot type into other programs (Wayland) starts no drag and says why.
TEST_F(FieldActionsTest, WithoutSyntheticInputADragTypesNothingAndSaysWhy) {
    oneAccount();
    load();
    // Synthetic input is reported unavailable, as in a Wayland session.
    m_fake.input().setAvailable(false);
    m_fake.log().clear();
    dragFrom(value(1), QPoint(3000, 3000));
    EXPECT_FALSE(child<QTimer>("TimerCur")->isActive());
    EXPECT_TRUE(calls().isEmpty());
    // The reason appears as a tooltip rather than a message box.
    EXPECT_EQ(QToolTip::text(), ui::kNoTypingIntoOthers.toString());
}

TEST_F(FieldActionsTest, ShortMovesAreNoDrag) {
    oneAccount();
    load();
    m_fake.log().clear();
    const QPoint origin = value(1)->mapToGlobal(QPoint(5, 5));
    // Two pixels are 30 twips, short of the 40 a drag needs.
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), origin, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The press, move and release are sent one by one so the move can be exactly two pixels.
    QApplication::sendEvent(value(1), &press);
    QMouseEvent move(QEvent::MouseMove, QPoint(7, 5), origin + QPoint(2, 0), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(value(1), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(7, 5), origin + QPoint(2, 0),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(value(1), &release);
    // The idle timer and the empty log show that no drag started and nothing was typed.
    EXPECT_FALSE(child<QTimer>("TimerCur")->isActive());
    EXPECT_TRUE(calls().isEmpty());
}

}  // namespace
}  // namespace vaultrix::test
