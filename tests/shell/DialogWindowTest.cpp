#include <QApplication>
#include <QFontDatabase>

#include "DialogFixture.h"

using namespace vaultrix;
using namespace vaultrix::test;

namespace {

using DialogWindowTest = DialogFixture;

TEST_F(DialogWindowTest, ControlsCarryTheirTextsAndTips) {
    struct Expected {
        const char* name;
        const char* text;
        const char* tip;  // nullptr: not checked
    };
    const Expected controls[] = {
        {"Label1(0)", "База:", nullptr},
        {"Label1(1)", "Пароль:", nullptr},
        {"CmdBasa", "...", nullptr},
        {"Check1", "Показать", "Показать / спрятать набираемые символы"},
        {"Label6", "CL", "Caps Lock"},
        {"Label7", "NL", "Num Lock"},
        {"lblPodskazka", "?", "Подсказка для пароля"},
        {"Command2", "OK", nullptr},
        {"CancelButton", "Выход", nullptr},
    };
    for (const Expected& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* widget = control<QWidget>(QString::fromUtf8(c.name));
        ASSERT_NE(widget, nullptr);
        const QVariant text = widget->property("text");
        EXPECT_EQ(text.toString(), QString::fromUtf8(c.text));
        if (c.tip) {
            EXPECT_EQ(widget->toolTip(), QString::fromUtf8(c.tip));
        }
    }
    EXPECT_EQ(control<QWidget>(QStringLiteral("Pn"))->toolTip(),
              QStringLiteral("Создать новую базу"));
    EXPECT_EQ(control<QWidget>(QStringLiteral("Label2"))->toolTip(),
              QStringLiteral("Раскладка клавиатуры"));
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Vaultrix"));
    EXPECT_TRUE(dialog().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("Command2"))->isDefault());
}

TEST_F(DialogWindowTest, WithTipsSwitchedOffNoControlHasOne) {
    const QString base = appPath(QStringLiteral("quiet.dat"));
    makeBase(base, QStringLiteral("secret"), {{26, "0"}});
    openSettingsOf(base);

    dialog().show();
    QApplication::setActiveWindow(&dialog());
    dialog().ShowPathTips();

    for (QWidget* widget : dialog().findChildren<QWidget*>())
        EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
}

TEST_F(DialogWindowTest, ThePasswordBoxHidesItsTextUntilAskedToShowIt) {
    QLineEdit* box = passwordBox();
    auto* toggle = control<QPushButton>(QStringLiteral("Check1"));
    EXPECT_EQ(box->maxLength(), 999);
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    // The font the box asks for; which face a machine's fonts resolve it to is not ours to test.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    EXPECT_EQ(box->font().family(), fixed.family());
    EXPECT_EQ(box->font().styleHint(), fixed.styleHint());

    toggle->click();
    EXPECT_EQ(box->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(toggle->text(), QStringLiteral("Спрятать"));
    EXPECT_EQ(dialog().focusWidget(), box);

    toggle->click();
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    EXPECT_EQ(toggle->text(), QStringLiteral("Показать"));
    EXPECT_EQ(dialog().focusWidget(), box);
}

TEST_F(DialogWindowTest, ActivationKeepsTheProgramsCaption) {
    dialog().show();
    dialog().setWindowTitle(QStringLiteral("something else"));
    QApplication::setActiveWindow(&dialog());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Vaultrix"));
}

}  // namespace
