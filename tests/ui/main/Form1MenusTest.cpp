#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "Form1Fixture.h"
#include "storage/ProductInfo.h"
#include "ui/main/Icons.h"

namespace vaultrix::test {
namespace {

struct EntryCase {
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    bool enabled;
};

const EntryCase kEntries[] = {
    {"basaop", "Открыть", QKeySequence(Qt::CTRL | Qt::Key_O), true},
    {"createnew", "Создать новую", QKeySequence(Qt::CTRL | Qt::Key_N), true},
    {"basainfo", "Инфо о текущей базе", {}, true},
    {"Sav", "Сохранить", QKeySequence(Qt::CTRL | Qt::Key_S), true},
    {"Savebak", "Сохранить как...\tCtrl+Alt+S", {}, true},
    {"imp", "Импорт", QKeySequence(Qt::CTRL | Qt::Key_I), false},
    {"export", "Экспорт в *.txt", {}, false},
    {"exportxml", "Экспорт в *.xml", {}, false},
    {"exporthtml", "Экспорт в *.html", {}, false},
    {"mSynCurOunt", "Синхронизировать", {}, false},
    {"Poisk", "Поиск", QKeySequence(Qt::CTRL | Qt::Key_F), false},
    {"gen", "Генератор паролей", QKeySequence(Qt::CTRL | Qt::Key_G), false},
    {"mexit", "Выход\tEsc", {}, true},
    {"addraz", "Добавить раздел", QKeySequence(Qt::CTRL | Qt::Key_Insert), false},
    {"Editraz", "Редактировать раздел\tCtrl+Enter", {}, false},
    {"Delraz", "Удалить раздел", {}, false},
    {"addakk", "Добавить аккаунт\tIns", {}, false},
    {"Editak", "Редактировать аккаунт\tEnter", {}, false},
    {"muvakk", "Переместить аккаунт", QKeySequence(Qt::CTRL | Qt::Key_M), false},
    {"Delakk", "Удалить аккаунт", QKeySequence(Qt::Key_Delete), false},
    {"SettFrm", "Установки", {}, false},
    {"Instr", "Инструкция", {}, true},
    {"sovet", "Подсказка дня", {}, false},
    {"about", "О...", {}, false},
    {"addakk2", "Добавить", {}, false},
    {"Editak2", "Редактировать", {}, false},
    {"muvakk2", "Переместить", {}, false},
    {"Delakk2", "Удалить", {}, false},
};

class Form1MenusTest : public Form1Fixture {
protected:
    void SetUp() override {
        setRecords({record({"S", "a"}), record({"S", "b"})});
        load();
    }

    // Entry names in menu order, "-" for a separator.
    static QStringList layoutOf(const QMenu* menu) {
        QStringList names;
        for (const QAction* action : menu->actions()) {
            names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        }
        return names;
    }
};

TEST_F(Form1MenusTest, EntriesCarryTheirCaptionsShortcutsAndState) {
    for (const EntryCase& entry : kEntries) {
        QAction* found = action(entry.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text(), QString::fromUtf8(entry.caption)) << entry.name;
        EXPECT_EQ(found->shortcut(), entry.shortcut) << entry.name;
        EXPECT_EQ(found->isEnabled(), entry.enabled) << entry.name;
    }
}

TEST_F(Form1MenusTest, MenuTitlesTakeLatinAccessKeys) {
    const QList<QAction*> titles = m_window->menuBar()->actions();
    ASSERT_EQ(titles.size(), 4);
    const QString expected[] = {
        QString::fromUtf16(u"Ф&\u0061йл"), QString::fromUtf16(u"П&\u0070авка"),
        QString::fromUtf16(u"&\u0048астройки"), QString::fromUtf16(u"&\u0043правка")};
    const QKeySequence keys[] = {
        QKeySequence(Qt::ALT | Qt::Key_A), QKeySequence(Qt::ALT | Qt::Key_P),
        QKeySequence(Qt::ALT | Qt::Key_H), QKeySequence(Qt::ALT | Qt::Key_C)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(titles[i]->text(), expected[i]);
        EXPECT_EQ(QKeySequence::mnemonic(titles[i]->text()), keys[i]) << i;
    }
}

TEST_F(Form1MenusTest, SeparatorsStandBetweenTheGroups) {
    const QList<QAction*> titles = m_window->menuBar()->actions();
    EXPECT_EQ(layoutOf(titles[0]->menu()),
              (QStringList{"basaop", "createnew", "-", "basainfo", "-", "Sav", "Savebak", "-",
                           "imp", "exp", "-", "mSynchr", "-", "Poisk", "gen", "-", "mexit"}));
    EXPECT_EQ(layoutOf(titles[1]->menu()), (QStringList{"addraz", "Editraz", "Delraz", "-",
                                                        "addakk", "Editak", "muvakk", "Delakk"}));
    EXPECT_EQ(layoutOf(child<QMenu>("exp")), (QStringList{"export", "exportxml", "exporthtml"}));
    EXPECT_EQ(layoutOf(child<QMenu>("mSynchr")), QStringList{"mSynCurOunt"});
    EXPECT_EQ(layoutOf(child<QMenu>("pop")),
              (QStringList{"addakk2", "Editak2", "muvakk2", "Delakk2"}));
}

TEST_F(Form1MenusTest, PopupEntriesFollowTheirMenuEntries) {
    const std::pair<const char*, const char*> pairs[] = {
        {"addakk2", "addakk"}, {"Editak2", "Editak"}, {"muvakk2", "muvakk"}, {"Delakk2", "Delakk"}};
    for (const auto& [popName, menuName] : pairs) {
        QAction* original = action(menuName);
        QAction* mirror = action(popName);
        original->setEnabled(true);
        EXPECT_TRUE(mirror->isEnabled()) << popName;
        int triggered = 0;
        QObject::connect(original, &QAction::triggered, [&triggered] { ++triggered; });
        mirror->trigger();
        EXPECT_EQ(triggered, 1) << popName;
    }
}

struct ControlCase {
    const char* name;
    const char* tip;
};

TEST_F(Form1MenusTest, ControlsCarryTheirNamesAndTooltips) {
    const ControlCase controls[] = {
        {"Im(0)", "Новый"},
        {"Im(1)", "Редактировать"},
        {"Im(2)", "Удалить"},
        {"Im(3)", "Блокировать"},
        {"Im(4)", "Поиск"},
        {"Im(5)", "Генератор паролей"},
        {"Im(6)", "Поверх всех окон"},
        {"Im(7)", "Новый"},
        {"Im(8)", "Редактировать"},
        {"Im(9)", "Переместить в другой раздел"},
        {"Im(10)", "Удалить"},
        {"Im(11)", "Вниз"},
        {"Im(12)", "Вверх"},
        {"Pn(13)", "Очистить буфер обмена (F8)"},
        {"Text2",
         "Двойной клик для вызова окна быстрого просмотра (Ctrl + DblClick: "
         "редактирование)"},
    };
    for (const ControlCase& control : controls) {
        auto* widget = child<QWidget>(control.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->toolTip(), QString::fromUtf8(control.tip)) << control.name;
    }
    const QImage copyPicture = ui::picture(ui::Picture::Copy).pixmap(16).toImage();
    for (int k = 0; k < 5; ++k) {
        ui::PictureButton* copy = picture(QStringLiteral("ImCopy(%1)").arg(k));
        EXPECT_EQ(copy->toolTip(), "Копировать");
        EXPECT_EQ(copy->picture().pixmap(16).toImage(), copyPicture) << k;
    }
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(title(k)->toolTip(), "Быстрое редактирование");
        EXPECT_EQ(title(k)->maxLength(), 256);
        EXPECT_FALSE(title(k)->hasFrame());
    }
    EXPECT_FALSE(picture("Pn(13)")->isVisibleTo(m_window.get()));
    EXPECT_FALSE(picture("Im(14)")->isVisibleTo(m_window.get()));
    EXPECT_FALSE(picture("Im(15)")->isVisibleTo(m_window.get()));
    EXPECT_TRUE(comment()->isReadOnly());
    // The account pictures share the section pictures.
    for (int i = 0; i < 3; ++i) {
        const int account = i == 2 ? 10 : 7 + i;
        EXPECT_EQ(picture(QStringLiteral("Im(%1)").arg(account))->picture().cacheKey(),
                  picture(QStringLiteral("Im(%1)").arg(i))->picture().cacheKey());
    }
}

TEST_F(Form1MenusTest, WindowHasAFixedClientAreaAndNoMaximiseButton) {
    EXPECT_EQ(m_window->centralWidget()->size(), QSize(420, 359));
    EXPECT_FALSE(m_window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(m_window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    m_window->show();
    EXPECT_EQ(m_window->minimumSize(), m_window->maximumSize());
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* action;  // the entry the key runs
};

class Form1KeysTest : public Form1Fixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Form1KeysTest, WindowKeysRunTheirEntriesBeforeTheFocusedControl) {
    setRecords({record({"S", "a"})});
    loadShown();
    QStringList ran;
    for (const char* name : {"addakk", "addraz", "Editak", "Editraz", "Savebak"}) {
        QAction* entry = action(name);
        entry->setEnabled(true);
        QObject::connect(entry, &QAction::triggered, [&ran, name] { ran << name; });
    }
    list()->setFocus();
    QTest::keyClick(list(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(ran, QStringList{GetParam().action});
    EXPECT_TRUE(m_control.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Form1KeysTest,
    ::testing::Values(KeyCase{"Ins", Qt::Key_Insert, Qt::NoModifier, "addakk"},
                      KeyCase{"ShiftIns", Qt::Key_Insert, Qt::ShiftModifier, "addakk"},
                      KeyCase{"CtrlIns", Qt::Key_Insert, Qt::ControlModifier, "addraz"},
                      KeyCase{"Enter", Qt::Key_Return, Qt::NoModifier, "Editak"},
                      KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "Editak"},
                      KeyCase{"CtrlEnter", Qt::Key_Return, Qt::ControlModifier, "Editraz"},
                      KeyCase{"CtrlShiftEnter", Qt::Key_Return,
                              Qt::ControlModifier | Qt::ShiftModifier, "Editak"},
                      KeyCase{"CtrlAltS", Qt::Key_S, Qt::ControlModifier | Qt::AltModifier,
                              "Savebak"}),
    [](const auto& info) { return std::string(info.param.name); });

class Form1WindowKeysTest : public Form1Fixture {
protected:
    void SetUp() override {
        setRecords({record({"S", "a"})});
        loadShown();
    }
};

TEST_F(Form1WindowKeysTest, EnterInATitleBoxReachesTheWindowFirst) {
    QAction* editak = action("Editak");
    editak->setEnabled(true);
    int triggered = 0;
    QObject::connect(editak, &QAction::triggered, [&triggered] { ++triggered; });
    title(0)->setFocus();
    QTest::keyClick(title(0), Qt::Key_Return);
    EXPECT_EQ(triggered, 1);
}

TEST_F(Form1WindowKeysTest, EscClosesTheWindowThroughTheOrderlyExit) {
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_EQ(m_control.calls, QStringList{"orderlyExit"});
    EXPECT_FALSE(m_window->isVisible());
}

// Alt+A opens "Файл"; Esc closes it and leaves the bar holding the keyboard. The bar's keys are
// then its own: Enter opens the highlighted menu again, Esc lets go of the bar. Only after that
// does Esc reach the window.
TEST_F(Form1WindowKeysTest, KeysGoToTheMenuBarWhileItHoldsTheKeyboard) {
    QAction* editak = action("Editak");
    editak->setEnabled(true);
    int edited = 0;
    QObject::connect(editak, &QAction::triggered, [&edited] { ++edited; });
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    };
    list()->setFocus();
    press(Qt::Key_A, Qt::AltModifier);
    ASSERT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
    press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), m_window->menuBar());

    press(Qt::Key_Return);
    EXPECT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    EXPECT_EQ(edited, 0);
    EXPECT_TRUE(m_control.calls.isEmpty());
    EXPECT_TRUE(m_window->isVisible());

    press(Qt::Key_Escape);
    EXPECT_EQ(m_control.calls, QStringList{"orderlyExit"});
}

TEST_F(Form1WindowKeysTest, F1OpensTheProductPage) {
    QTest::keyClick(list(), Qt::Key_F1);
    EXPECT_TRUE(m_fake.log().calls().contains("shell.open " + storage::kProductPage.toString()));
}

TEST_F(Form1WindowKeysTest, F8ClearsTheClipboardWhateverItHolds) {
    m_state.SettingsSlots.setValue(35, "1");
    m_fake.clipboard().setOutsideText("not ours");
    m_fake.clipboard().setOwnSelection("pa55");
    QTest::keyClick(title(1), Qt::Key_F8);
    EXPECT_EQ(m_fake.clipboard().text(), "");
    EXPECT_TRUE(m_fake.clipboard().isOwn());
    EXPECT_EQ(m_fake.clipboard().selectionText(), "");
}

TEST_F(Form1WindowKeysTest, KeysOfDisabledEntriesDoNothing) {
    QTest::keyClick(list(), Qt::Key_Insert);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_TRUE(m_fake.log().calls().isEmpty());
    EXPECT_TRUE(m_control.calls.isEmpty());
}

TEST_F(Form1WindowKeysTest, ActivationRemovesTooltipsWhenTheyAreOff) {
    EXPECT_EQ(title(0)->toolTip(), "Быстрое редактирование");
    m_state.SettingsSlots.setValue(26, "0");
    loadShown();
    EXPECT_TRUE(title(0)->toolTip().isEmpty());
    EXPECT_TRUE(picture("Im(6)")->toolTip().isEmpty());
}

}  // namespace
}  // namespace vaultrix::test
