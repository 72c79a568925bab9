#include <QColor>
#include <QFile>
#include <QRect>
#include <algorithm>

#include "QtPrinters.h"
#include "TempFiles.h"

// Last: it brings in Xlib, whose macros clash with Qt's names.
#include "ProgramOnX.h"

// Xlib's image helpers.
#include <X11/Xutil.h>

// Faults of the main window a person meets through keys and clicks, driven in the real program
// on its own X server: the base, the clipboard and the screen are read back from outside.
namespace vaultrix::test {
namespace {

// Places in the main window's client area.
const QPoint kFirstAccount(40, 78);
const QPoint kCopyPassword(396, 168);
// The value label of field k (0 to 4) spans 172 to 382 across and 20 pixels down from here.
int valueTop(int k) { return 86 + 36 * k; }

class MainWindowOnX : public ProgramOnX {
protected:
    // Gives the section list the keyboard, from the accounts list just before it, and sends it
    // `key` when given (Home chooses the first section).
    void toSectionList(Qt::Key key = Qt::Key_unknown) {
        clickOnClient(kFirstAccount);
        this->key(Qt::Key_Tab, Qt::Key_Shift);
        if (key != Qt::Key_unknown) this->key(key);
    }
};

TEST_F(MainWindowOnX, AnEmptiedSectionHasNoRecordToCopyOrRename) {
    makeBaseWith(QStringLiteral("empty.dat"),
                 {record({"Банк", "Сбер", "ivan", "bank-secret"}), record({"Почта", "Яндекс"})},
                 {{storage::Slot::HidePasswords, QStringLiteral("0")}});
    ASSERT_NO_FATAL_FAILURE(startProgram(kFirstAccount));
    clickOnClient(kFirstAccount);

    key(Qt::Key_M, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Переместить Сбер в...")));
    key(Qt::Key_Return);
    const QStringList moved{record({"Почта", "Сбер", "ivan", "bank-secret"}),
                            record({"Почта", "Яндекс"})};
    ASSERT_EQ(waitForRecords(moved), moved);

    // "Банк" is still listed, and empty now.
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    toSectionList(Qt::Key_Home);
    QProcess::execute("sh", {"-c", "printf before | xclip -selection clipboard"});
    ASSERT_TRUE(eventually([] { return xClipboard() == "before"; }));
    clickOnClient(kCopyPassword);
    EXPECT_TRUE(eventually([] { return xClipboard() != "before"; }));
    EXPECT_NE(xClipboard(), "bank-secret");

    // Renaming renames the chosen section, which has no records; a new account goes into it.
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Return, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Редактироавние раздела")));
    key(Qt::Key_A, Qt::Key_Control);
    m_input->typeText(QStringLiteral("Fin"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntilGone(QStringLiteral("Редактироавние раздела")));
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    key(Qt::Key_Insert);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Добавление аккаунта")));
    m_input->typeText(QStringLiteral("card"));
    key(Qt::Key_Return, Qt::Key_Shift);
    const QStringList renamed = moved + QStringList{record({"Fin", "card"})};
    EXPECT_EQ(waitForRecords(renamed), renamed);
}

TEST_F(MainWindowOnX, EnterTwiceOpensOneEditor) {
    makeBaseWith(QStringLiteral("twice.dat"), {record({"Home", "wifi", "admin"})});
    ASSERT_NO_FATAL_FAILURE(startProgram(kFirstAccount));
    clickOnClient(kFirstAccount);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    const QString editor = QStringLiteral("Редактирование аккаунта");
    ASSERT_NO_FATAL_FAILURE(focusOn(editor));
    key(Qt::Key_Return);
    key(Qt::Key_A, Qt::Key_Control);
    m_input->typeText(QStringLiteral("petr"));
    key(Qt::Key_Return, Qt::Key_Shift);
    const QStringList edited{record({"Home", "wifi", "petr"})};
    EXPECT_EQ(waitForRecords(edited), edited);
    // No second editor, holding the old values, is left to write them back.
    EXPECT_TRUE(waitUntilGone(editor));
}

TEST_F(MainWindowOnX, AnExportIsNeverWrittenOverTheOpenBase) {
    makeBaseWith(QStringLiteral("exported.dat"), {record({"Home", "wifi", "admin", "secret"})},
                 {{storage::Slot::Confirmations, QStringLiteral("0|0|0|0|0")}});
    const QByteArray before = readFile(m_path);
    ASSERT_NO_FATAL_FAILURE(startProgram(kFirstAccount));

    // Файл → Экспорт → Экспорт в *.txt, by the keyboard.
    key(Qt::Key_A, Qt::Key_Alt);
    for (int i = 0; i < 7; ++i) key(Qt::Key_Down);
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(
        focusOn(QStringLiteral("Экспорт базы в текстовый файл, (с расшифровыванием!)")));
    key(Qt::Key_A, Qt::Key_Control);
    // Another spelling of the base's own path.
    m_input->typeText(m_home.path() + QStringLiteral("/./exported.dat"));
    key(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Экспорт базы")));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntilGone(QStringLiteral("Экспорт базы")));
    // Once the program takes the click, whatever the box led to has been done.
    ASSERT_NO_FATAL_FAILURE(activateMainWindow());
    EXPECT_EQ(readFile(m_path), before);
}

TEST_F(MainWindowOnX, AClickOnTheChosenAccountLetsDelDeleteAgain) {
    makeBaseWith(QStringLiteral("del.dat"), {record({"Home", "wifi"}), record({"Home", "mail"})});
    ASSERT_NO_FATAL_FAILURE(startProgram(kFirstAccount));
    // Del in the section list deletes nothing and disables itself.
    toSectionList();
    key(Qt::Key_Delete);
    // Elsewhere on the same entry: a second click on the same spot would be a double click.
    clickOnClient(kFirstAccount + QPoint(60, 0));
    key(Qt::Key_Delete);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Удаление аккаунта")));
    key(Qt::Key_Return);
    const QStringList left{record({"Home", "mail"})};
    EXPECT_EQ(waitForRecords(left), left);
}

TEST_F(MainWindowOnX, CtrlFInTheSearchWindowSearches) {
    makeBaseWith(QStringLiteral("search.dat"),
                 {record({"Банк", "a", "x", "first"}), record({"Почта", "b", "needle", "found"})},
                 {{storage::Slot::HidePasswords, QStringLiteral("0")}});
    ASSERT_NO_FATAL_FAILURE(startProgram(kFirstAccount));
    key(Qt::Key_F, Qt::Key_Control);
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("Поиск - Vaultrix")));
    m_input->typeText(QStringLiteral("needle"));
    key(Qt::Key_F, Qt::Key_Control);
    // The hit is shown in the main window: its password is the one copied.
    EXPECT_TRUE(eventually([&] {
        clickOnClient(kCopyPassword);
        return xClipboard() == "found";
    })) << xClipboard().toStdString();
}

// The darkest pixel of a value label's text: on the label's light ground it is the one the
// glyphs cover most, so its hue is the text's colour whatever the font and its smoothing.
QColor textColour(Display* display, QPoint topLeft) {
    // Inside the label's sunken frame.
    const QRect inner(topLeft + QPoint(4, 4), QSize(202, 12));
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), inner.x(), inner.y(),
                  unsigned(inner.width()), unsigned(inner.height()), AllPlanes, ZPixmap);
    if (!image) return {};
    QColor darkest(255, 255, 255);
    for (int y = 0; y < inner.height(); ++y) {
        for (int x = 0; x < inner.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const QColor colour(int((pixel >> 16) & 0xff), int((pixel >> 8) & 0xff),
                                int(pixel & 0xff));
            if (colour.red() + colour.green() + colour.blue() <
                darkest.red() + darkest.green() + darkest.blue()) {
                darkest = colour;
            }
        }
    }
    XDestroyImage(image);
    return darkest;
}

enum class Hue { Blue, Green, Purple, Grey };

Hue hueOf(const QColor& c) {
    const int r = c.red();
    const int g = c.green();
    const int b = c.blue();
    if (b - std::max(r, g) > 60) return Hue::Blue;
    if (g - std::max(r, b) > 40) return Hue::Green;
    if (std::min(r, b) - g > 60) return Hue::Purple;
    return Hue::Grey;
}

TEST_F(MainWindowOnX, LinksProgramsAndPathsAreShownInTheirColours) {
    makeBaseWith(QStringLiteral("colours.dat"),
                 {record({"Web", "https://example.org", "www.example.org", "me@mail.example",
                          "tool.exe", "/usr/share"}),
                  record({"Web", "~/notes", "C:\\Docs", "plain text"})},
                 {{storage::Slot::HidePasswords, QStringLiteral("0")}});
    ASSERT_NO_FATAL_FAILURE(startProgram(kFirstAccount));
    clickOnClient(kFirstAccount);
    const struct {
        int account;
        int field;
        Hue hue;
    } cases[] = {
        {0, 0, Hue::Blue},   {0, 1, Hue::Blue},   {0, 2, Hue::Blue},   {0, 3, Hue::Green},
        {0, 4, Hue::Purple}, {1, 0, Hue::Purple}, {1, 1, Hue::Purple}, {1, 2, Hue::Grey},
    };
    int shown = 0;
    for (const auto& c : cases) {
        if (c.account != shown) {
            key(Qt::Key_Down);
            shown = c.account;
        }
        const QPoint label = onClient(QPoint(172, valueTop(c.field)));
        EXPECT_TRUE(eventually([&] { return hueOf(textColour(m_display.get(), label)) == c.hue; }))
            << "account " << c.account << ", field " << c.field << ": "
            << textColour(m_display.get(), label).name().toStdString();
    }
}

}  // namespace
}  // namespace vaultrix::test
