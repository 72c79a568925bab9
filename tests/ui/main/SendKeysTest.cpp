/*
 * Tests check that the key notation given to sendKeys and the pieces of a window title given to
 * runTitleScript become the expected calls on a FakePlatform's input, read back as the text lines
 * of its call log. Small helpers build those expected lines: one press or release of a Qt key, a
 * click as press then release, and one typed text. Every case runs against a fresh fake over its
 * own temporary directory, so each log holds only that case's calls. A last test checks
 * keyOfVirtualCode on a few virtual key codes.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "QtPrinters.h"
#include "platform/fake/FakePlatform.h"
#include "ui/main/SendKeys.h"
#include "ui/main/TitleScript.h"

using vaultrix::platform::FakePlatform;

namespace {

// What the fake input received, one text per call, as the log writes them.
QStringList sent(FakePlatform& fake) { return fake.log().calls(); }

// The key goes out in hexadecimal without a prefix, so Qt::Key_Tab (0x01000001) pressed gives
// "input.key 1000001 press".
QString key(Qt::Key key, bool press) {
    return QStringLiteral("input.key %1 %2").arg(int(key), 0, 16).arg(press ? "press" : "release");
}

QStringList click(Qt::Key k) { return {key(k, true), key(k, false)}; }

QString text(const QString& characters) { return "input.text " + characters; }

TEST(SendKeys, NotationBecomesKeysAndText) {
    const struct {
        const char* keys;
        QStringList expected;
        bool ok;
    } cases[] = {
        {"{TAB}", click(Qt::Key_Tab), true},
        {"~", click(Qt::Key_Return), true},
        {"{enter}", click(Qt::Key_Return), true},
        {"ab", {text("a"), text("b")}, true},
        {"{LEFT 2}", click(Qt::Key_Left) + click(Qt::Key_Left), true},
        {"{F5}", click(Qt::Key_F5), true},
        {"{+}", {text("+")}, true},
        {"{}}", {text("}")}, true},
        {"^a",
         QStringList{key(Qt::Key_Control, true)} + click(Qt::Key_A) +
             QStringList{key(Qt::Key_Control, false)},
         true},
        {"+^{END}",
         QStringList{key(Qt::Key_Shift, true), key(Qt::Key_Control, true)} + click(Qt::Key_End) +
             QStringList{key(Qt::Key_Control, false), key(Qt::Key_Shift, false)},
         true},
        {"%(fs)",
         QStringList{key(Qt::Key_Alt, true)} + click(Qt::Key_F) + click(Qt::Key_S) +
             QStringList{key(Qt::Key_Alt, false)},
         true},
        // Mistakes stop the typing where they are; nothing is held down afterwards.
        {"a{NOSUCHKEY}b", {text("a")}, false},
        {"a{TAB", {text("a")}, false},
        {"^", {}, false},
    };
    // For a failing notation the return value is false and the log shows how far the typing got
    // before it stopped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        QTemporaryDir root;
        FakePlatform fake(root.path());
        EXPECT_EQ(vaultrix::ui::sendKeys(fake.input(), QString::fromUtf8(c.keys)), c.ok);
        EXPECT_EQ(sent(fake), c.expected);
    }
}

// The first word of the title is never acted on; only pieces with a "w:", "p:" or "k:" prefix run,
// each in the order written.
TEST(TitleScript, PiecesRunInOrderAndTheTitleWordIsIgnored) {
    const struct {
        const char* title;
        QStringList expected;
    } cases[] = {
        {"Web w:3000 p:{TAB}", QStringList{"input.pause 3000"} + click(Qt::Key_Tab)},
        {"Login p:me~", QStringList{text("m"), text("e")} + click(Qt::Key_Return)},
        {"Go k:13 k:65 k:112 k:9",
         click(Qt::Key_Return) + click(Qt::Key_A) + click(Qt::Key_F1) + click(Qt::Key_Tab)},
        // Not a number, out of range, no key for the code, a pause beyond 16 bits: skipped.
        {"x w:soon w:70000 k:300 k:255 k:x", {}},
        {"Plain title", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        QTemporaryDir root;
        FakePlatform fake(root.path());
        vaultrix::ui::runTitleScript(QString::fromUtf8(c.title), fake.input());
        EXPECT_EQ(sent(fake), c.expected);
    }
}

// A code with no mapping yields Qt::Key_unknown rather than a failure, as 0x61 shows.
TEST(TitleScript, VirtualKeyCodesAPersonWouldUse) {
    EXPECT_EQ(vaultrix::ui::keyOfVirtualCode(0x5A), Qt::Key_Z);
    EXPECT_EQ(vaultrix::ui::keyOfVirtualCode(0x30), Qt::Key_0);
    EXPECT_EQ(vaultrix::ui::keyOfVirtualCode(0x1B), Qt::Key_Escape);
    EXPECT_EQ(vaultrix::ui::keyOfVirtualCode(0x28), Qt::Key_Down);
    EXPECT_EQ(vaultrix::ui::keyOfVirtualCode(0x7B), Qt::Key_F12);
    EXPECT_EQ(vaultrix::ui::keyOfVirtualCode(0x61), Qt::Key_unknown);
}

}  // namespace
