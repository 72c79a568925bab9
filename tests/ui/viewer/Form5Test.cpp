/*
 * Tests the note viewer window Form5 and the modal showtext call that wraps it, on a FakePlatform
 * rooted in a temporary folder. Each test gets its state fresh from the fixture, with the note
 * font size set to 10 points. Tests that go through showtext must first queue their actions with
 * whenShown, because showtext returns only once its modal loop ends. The other tests build and
 * show a Form5 directly, send it keys, wheel turns or geometry changes, and then check the font
 * size, the text, the window's place and the settings slots that closing writes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

#include "QtPrinters.h"
#include "platform/fake/FakePlatform.h"
#include "storage/AttemptLog.h"
#include "ui/viewer/Form5.h"
#include "ui/viewer/Form5Window.h"

using vaultrix::platform::FakePlatform;
using vaultrix::storage::AppState;
using vaultrix::ui::Form5;

namespace {

// The window's designed size, where it opens when no stored place is taken.
const QSize kDesignSize{6510 / 15, 2415 / 15};
// The keypad flag is what tells keypad plus and minus apart from the main-row keys, which the zoom
// test expects to leave the size alone.
constexpr Qt::KeyboardModifiers kCtrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;

QPlainTextEdit* text1(Form5& form) { return form.findChild<QPlainTextEdit*>("Text1"); }
QPushButton* command3(Form5& form) { return form.findChild<QPushButton*>("Command3"); }
qreal fontPoints(Form5& form) { return text1(form)->font().pointSizeF(); }

// Sends the wheel event to the viewport rather than the editor, since a QPlainTextEdit takes its
// wheel events there.
void turnWheel(Form5& form, int delta, Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = text1(form)->viewport();
    const QPointF inside(viewport->width() / 2, viewport->height() / 2);
    // Pixel delta is empty and the angle delta is vertical only; 120 is one standard notch, so 240
    // is two notches and 60 is half of one.
    QWheelEvent wheel(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, delta),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

// Once showtext's modal loop runs: finds its window, lets `act` work on it, then closes it with
// the window's close button, as the user would.
void whenShown(std::function<void(Form5&)> act) {
    QTimer::singleShot(0, [act] {
        Form5* form = qobject_cast<Form5*>(QApplication::activeModalWidget());
        // The timer can fire before the modal window is up, so it tries again on the next turn of
        // the event loop until it finds one.
        if (!form) return whenShown(act);
        act(*form);
        form->close();
    });
}

class Form5Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        // All font size expectations below start from these 10 points.
        m_state.SettingsSlots.setValue(vaultrix::storage::Slot::NoteFontSize, "10");
    }

    // Blocks in the viewer's modal loop, so any whenShown call must come before it.
    QString showtext(const QString& text, bool editable, bool isLog = false) {
        return vaultrix::ui::showtext(m_state, m_fake.platform(), nullptr, text, "Комментарий",
                                      editable, isLog);
    }

    // A viewer on screen, as showtext would show it, without the modal loop.
    std::unique_ptr<Form5> shownForm(const QString& text, bool editable = false) {
        auto form = std::make_unique<Form5>(m_state, m_fake.platform());
        form->setNote(text, "Комментарий", editable, false);
        form->show();
        return form;
    }

    // A pixel is counted as 15 twips, the same factor the place test divides stored values by.
    QSize screenTwips() const { return QGuiApplication::primaryScreen()->size() * 15; }

    QTemporaryDir m_root;
    FakePlatform m_fake{m_root.path()};
    AppState m_state;
};

// Line ends of every kind come back as they went in, even though the text box keeps only one.
TEST_F(Form5Test, AReadOnlyNoteComesBackUnchangedWhateverIsTyped) {
    // One note mixes LF, CR and CRLF, and one is empty.
    for (const QString& note : {QString("Первая\r\nвторая"), QString("a\nb\rc\r\n"), QString()}) {
        whenShown([](Form5& form) {
            EXPECT_TRUE(text1(form)->isReadOnly());
            EXPECT_EQ(form.windowTitle(), "Комментарий");
            QTest::keyClicks(text1(form), "xyz");
            QTest::keyClick(text1(form), Qt::Key_Return);
        });
        EXPECT_EQ(showtext(note, false), note);
    }
}

TEST_F(Form5Test, AnEditedNoteComesBackWithTheTypingAtItsEndAndCrLfLineEnds) {
    whenShown([](Form5& form) {
        EXPECT_FALSE(text1(form)->isReadOnly());
        QTest::keyClicks(text1(form), " x");
        QTest::keyClick(text1(form), Qt::Key_Return);
        // A key with no key code but with text, which types a Cyrillic letter the way an input
        // method would.
        QTest::sendKeyEvent(QTest::Click, text1(form), Qt::Key_unknown, QString("ж"),
                            Qt::NoModifier);
    });
    // The typing lands at the end, so the cursor starts there, and the Return typed there comes
    // back as CRLF.
    EXPECT_EQ(showtext("Первая\r\nвторая", true), "Первая\r\nвторая x\r\nж");
}

TEST_F(Form5Test, AnEditableNoteLeftAloneComesBackUnchanged) {
    whenShown([](Form5&) {});
    // The lone LF survives, so line ends are rewritten only when the text has been changed.
    EXPECT_EQ(showtext("a\nb\r\n", true), "a\nb\r\n");
}

TEST_F(Form5Test, TheFailedAttemptLogIsDeletedOnlyAfterViewingItAsTheLog) {
    m_state.BasePath = m_root.filePath("base.dat");
    m_state.ProgramKey = "program key";
    const QString dataFolder = m_fake.platform().userStore->stateFolder();
    for (const bool isLog : {false, true}) {
        SCOPED_TRACE(isLog ? "log" : "other note");
        // Each pass writes the log again, because a pass with isLog true deletes it.
        ASSERT_TRUE(vaultrix::storage::WriteAttemptLog(m_state, dataFolder));
        const QString log = vaultrix::storage::ReadAttemptLog(m_state, dataFolder);
        whenShown([](Form5&) {});
        EXPECT_EQ(showtext(log, false, isLog), log);
        // With isLog true the log file must be gone after viewing; with false it must still be
        // there.
        EXPECT_EQ(vaultrix::storage::attemptLogExists(m_state, dataFolder), !isLog);
    }
}

struct ZoomCase {
    const char* name;
    std::function<void(Form5&)> act;
    qreal points;  // from 10
};

// A read-only QPlainTextEdit zooms by itself on a Ctrl wheel; only the window's own steps may
// change the size.
TEST_F(Form5Test, CtrlWithTheKeypadKeysOrOneWheelNotchChangesTheFontByTwoPoints) {
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [=](Form5& form) { QTest::keyClick(text1(form), key, modifiers); };
    };
    const auto wheel = [](int delta, Qt::KeyboardModifiers modifiers) {
        return [=](Form5& form) { turnWheel(form, delta, modifiers); };
    };
    // Only Ctrl plus a keypad key, or a single 120-unit notch with Ctrl alone, changes the size:
    // by +2 or -2 points from 10. Any other modifier, key or wheel amount leaves it at 10.
    const ZoomCase cases[] = {
        {"Ctrl + keypad plus", key(Qt::Key_Plus, kCtrlKeypad), 12},
        {"Ctrl + keypad minus", key(Qt::Key_Minus, kCtrlKeypad), 8},
        {"Ctrl + main plus", key(Qt::Key_Plus, Qt::ControlModifier), 10},
        {"Ctrl + main minus", key(Qt::Key_Minus, Qt::ControlModifier), 10},
        {"Shift + Ctrl + keypad plus", key(Qt::Key_Plus, kCtrlKeypad | Qt::ShiftModifier), 10},
        {"Ctrl + wheel away", wheel(120, Qt::ControlModifier), 12},
        {"Ctrl + wheel towards", wheel(-120, Qt::ControlModifier), 8},
        {"Shift + Ctrl + wheel", wheel(120, Qt::ShiftModifier | Qt::ControlModifier), 10},
        {"Alt + Ctrl + wheel", wheel(-120, Qt::AltModifier | Qt::ControlModifier), 10},
        {"Ctrl + two notches", wheel(240, Qt::ControlModifier), 10},
        {"Ctrl + half a notch", wheel(60, Qt::ControlModifier), 10},
        {"wheel alone", wheel(120, Qt::NoModifier), 10},
    };
    for (const ZoomCase& zoom : cases) {
        SCOPED_TRACE(zoom.name);
        // A new form for each case, so every case starts again from 10 points.
        const auto form = shownForm("text");
        zoom.act(*form);
        EXPECT_EQ(fontPoints(*form), zoom.points);
    }
}

TEST_F(Form5Test, TheKeypadKeysWithCtrlTypeNothingIntoAnEditableNote) {
    const auto form = shownForm("text", true);
    QTest::keyClick(text1(*form), Qt::Key_Plus, kCtrlKeypad);
    QTest::keyClick(text1(*form), Qt::Key_Plus, kCtrlKeypad);
    QTest::keyClick(text1(*form), Qt::Key_Minus, kCtrlKeypad);
    // Two steps up and one down: 10 + 2 + 2 - 2 = 12, while the text stays as it was.
    EXPECT_EQ(fontPoints(*form), 12);
    EXPECT_EQ(text1(*form)->toPlainText(), "text");
}

TEST_F(Form5Test, AWheelTurnWithShiftAndCtrlScrollsTheText) {
    QStringList lines;
    // Three hundred lines give the scroll bar room to move.
    for (int i = 0; i < 300; ++i) lines << QString("line %1").arg(i);
    const auto form = shownForm(lines.join("\r\n"));
    QScrollBar* bar = text1(*form)->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    // A negative delta turns the wheel towards the user, which scrolls down.
    turnWheel(*form, -120, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(fontPoints(*form), 10);
}

// The print button is the only button: Enter in a text box that ignores it must not reach it.
TEST_F(Form5Test, EnterInAReadOnlyNoteOrTheLogPressesNoButton) {
    for (const bool isLog : {false, true}) {
        SCOPED_TRACE(isLog ? "log" : "other note");
        whenShown([](Form5& form) {
            QTest::keyClick(text1(form), Qt::Key_Return);
            QTest::keyClick(text1(form), Qt::Key_Enter, Qt::KeypadModifier);
            EXPECT_TRUE(form.isVisible());
        });
        showtext("attempts", false, isLog);
        // The fake system has no printer, so a press of the print button would leave a message; an
        // empty list means no button was pressed.
        EXPECT_TRUE(m_fake.dialogs().messages().isEmpty());
    }
}

TEST_F(Form5Test, EscClosesTheWindow) {
    const auto form = shownForm("text");
    QTest::keyClick(text1(*form), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Form5Test, AStoredPlaceIsTakenOnlyWhenTheWindowStaysWellOnTheScreen) {
    // A stored place is taken only while its left edge is under the screen width minus 3200 twips
    // and its top under the height minus 3100. Edges of zero or below, a non-number, too few
    // fields and an empty slot all fall back to the design size.
    const int right = screenTwips().width() - 3200;
    const int bottom = screenTwips().height() - 3100;
    const struct {
        QString slot;
        bool taken;
    } cases[] = {
        {"1500|1500|6000|3000", true},
        {QString("%1|%2|6000|3000").arg(right - 15).arg(bottom - 15), true},
        {QString("%1|1500|6000|3000").arg(right), false},
        {QString("1500|%1|6000|3000").arg(bottom), false},
        {"0|1500|6000|3000", false},
        {"1500|0|6000|3000", false},
        {"-1500|1500|6000|3000", false},
        {"1500|1500|wide|3000", false},
        {"1500|1500", false},
        {"", false},
    };
    for (const auto& place : cases) {
        SCOPED_TRACE(place.slot.toStdString());
        m_state.SettingsSlots.setValue(vaultrix::storage::Slot::NoteViewerPlace, place.slot);
        // The constructor applies the stored place by itself, without the window being shown.
        const Form5 form(m_state, m_fake.platform());
        if (place.taken) {
            const QStringList twips = place.slot.split('|');
            // Stored twips become pixels by dividing by 15: "1500|1500|6000|3000" puts the window
            // at (100, 100).
            EXPECT_EQ(form.pos(), QPoint(twips[0].toInt() / 15, twips[1].toInt() / 15));
            // Each taken case stores 6000 by 3000 twips, that is 400 by 200 pixels.
            EXPECT_EQ(form.size(), QSize(400, 200));
        } else {
            EXPECT_EQ(form.size(), kDesignSize);
        }
    }
}

// Slot 11 may carry a fraction, with a point or a comma; it is written back with a point and no
// needless ".0".
TEST_F(Form5Test, ClosingKeepsPlaceAndFontSizeAndMarksTheBaseChanged) {
    const struct {
        const char* stored;
        int steps;  // of Ctrl + keypad plus (or minus, when negative)
        const char* kept;
    } cases[] = {
        {"12", 0, "12"},    {"10.5", 1, "12.5"}, {"10,5", 0, "10.5"}, {"", 1, "12"},
        {"large", 0, "10"}, {"-4", 0, "10"},     {"2.5", -1, "2.5"},  {"3", -1, "1"},
    };
    // Judging by the cases, an empty, non-numeric or negative size falls back to 10, and a comma
    // is read as a decimal point. A step is refused when it would end below 1: 3 - 2 = 1 is
    // stored, but 2.5 stays 2.5.
    for (const auto& size : cases) {
        SCOPED_TRACE(size.stored);
        m_state.SettingsSlots.setValue(vaultrix::storage::Slot::NoteFontSize, size.stored);
        m_state.BaseChanged = false;
        const auto form = shownForm("text");
        for (int i = 0; i < std::abs(size.steps); ++i)
            QTest::keyClick(text1(*form), size.steps > 0 ? Qt::Key_Plus : Qt::Key_Minus,
                            kCtrlKeypad);
        form->move(200, 150);
        form->resize(500, 300);
        form->close();
        // Place in twips at 15 per pixel: 200 and 150 give 3000 and 2250, and 500 by 300 gives
        // 7500 by 4500.
        EXPECT_EQ(m_state.SettingsSlots.value(vaultrix::storage::Slot::NoteViewerPlace),
                  "3000|2250|7500|4500");
        EXPECT_EQ(m_state.SettingsSlots.value(vaultrix::storage::Slot::NoteFontSize), size.kept);
        EXPECT_TRUE(m_state.BaseChanged);
    }
}

TEST_F(Form5Test, ClosingMaximisedKeepsTheStoredPlaceButStoresTheFontSize) {
    m_state.SettingsSlots.setValue(vaultrix::storage::Slot::NoteViewerPlace, "1500|1500|6000|3000");
    const auto form = shownForm("text");
    form->showMaximized();
    QTest::keyClick(text1(*form), Qt::Key_Plus, kCtrlKeypad);
    form->close();
    // Closing while maximised leaves the stored place as it was, yet the font size, now 12, is
    // still written.
    EXPECT_EQ(m_state.SettingsSlots.value(vaultrix::storage::Slot::NoteViewerPlace),
              "1500|1500|6000|3000");
    EXPECT_EQ(m_state.SettingsSlots.value(vaultrix::storage::Slot::NoteFontSize), "12");
    EXPECT_TRUE(m_state.BaseChanged);
}

TEST_F(Form5Test, TheTextFillsTheWindowAndThePrintButtonSitsInItsCornerOnTop) {
    const auto form = shownForm("text");
    form->resize(500, 300);
    EXPECT_EQ(text1(*form)->geometry(), QRect(0, 0, 500, 300));
    // The print button is a 17-pixel square in the bottom-right corner, over the text that fills
    // the window.
    EXPECT_EQ(command3(*form)->geometry(), QRect(500 - 17, 300 - 17, 17, 17));
    // Hit-testing inside that corner finds the button, so it lies above the text box.
    EXPECT_EQ(form->childAt(490, 290), command3(*form));
    EXPECT_EQ(command3(*form)->text(), "p");
    EXPECT_EQ(command3(*form)->toolTip(), "Печать (Ctrl + P)");
}

// Moving a shown window into the top band re-creates it; done from a repaint of a modal window
// that hangs its loop, so the viewer must already be in the band when it first shows.
TEST_F(Form5Test, WithKeepOnTopTheViewerIsOnTopBeforeItFirstShows) {
    for (const char* keepOnTop : {"1", "0"}) {
        SCOPED_TRACE(keepOnTop);
        m_state.SettingsSlots.setValue(vaultrix::storage::Slot::AlwaysOnTop, keepOnTop);
        Form5 form(m_state, m_fake.platform());
        // The flag must already be set before the first show, not only afterwards.
        EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), keepOnTop[0] == '1');
        form.show();
        // The window must still be visible after a repaint, and the flag unchanged.
        form.repaint();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), keepOnTop[0] == '1');
    }
}

// With slot 26 = "0" the common look takes every tooltip away when the window is activated.
TEST_F(Form5Test, ActivationGivesTheWindowTheCommonLook) {
    m_state.SettingsSlots.setValue(vaultrix::storage::Slot::ShowTooltips, "0");
    const auto form = shownForm("text");
    // The tooltip goes away only once the window has been activated.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(command3(*form)->toolTip(), "");
}

}  // namespace
