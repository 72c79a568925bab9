#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <functional>

#include "QtPrinters.h"
#include "platform/QtClipboard.h"
#include "platform/QtDialogs.h"

using namespace vaultrix::platform;

namespace {

TEST(QtClipboard, APasswordIsMarkedForClipboardManagers) {
    QtClipboard clipboard;
    clipboard.setText("pa55wörd", ClipboardText::Secret);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "pa55wörd");
    EXPECT_EQ(data->data("x-kde-passwordManagerHint"), "secret");
    EXPECT_TRUE(clipboard.hasText());
    EXPECT_EQ(clipboard.text(), "pa55wörd");
}

// Clearing leaves empty text in the clipboard rather than nothing (that the program then owns
// the X11 selections is tested under Xvfb).
TEST(QtClipboard, PlainTextCarriesNoMarkAndClearingHoldsEmptyText) {
    QtClipboard clipboard;
    clipboard.setText("secret", ClipboardText::Secret);
    clipboard.setText("https://example.org", ClipboardText::Plain);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat("x-kde-passwordManagerHint"));
    clipboard.clear();
    EXPECT_TRUE(clipboard.hasText());
    EXPECT_EQ(clipboard.text(), "");
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat("x-kde-passwordManagerHint"));
}

TEST(QtNameFilters, WritesQtsNotationAndLetsStarDotStarMatchEveryFile) {
    EXPECT_EQ(qtNameFilters({{"Базы программы  *.dat", "*.dat"}}), "Базы программы  *.dat (*.dat)");
    EXPECT_EQ(qtNameFilters({{"Все", "*.*"}}), "Все (*)");
    EXPECT_EQ(qtNameFilters({{"Тексты", "*.txt; *.csv"}, {"All Files (*.*)", "*.*"}}),
              "Тексты (*.txt *.csv);;All Files (*.*) (*)");
    EXPECT_EQ(qtNameFilters({}), "");
}

// Shows a message box and acts on it, as the user would, once it is up.
MessageAnswer answerBox(const MessageRequest& request, std::function<void(QMessageBox&)> act,
                        Qt::WindowFlags* flags = nullptr) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (flags) *flags = box->windowFlags();
        act(*box);
    });
    return QtDialogs().message(request);
}

TEST(QtDialogs, MessageBoxesAnswerWithTheButtonChosenOrTheirClosingAnswer) {
    const struct {
        MessageButtons buttons;
        QMessageBox::StandardButton clicked;
        MessageAnswer answer;
    } cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, QMessageBox::Cancel, MessageAnswer::Cancel},
        {MessageButtons::YesNo, QMessageBox::Yes, MessageAnswer::Yes},
        {MessageButtons::YesNoCancel, QMessageBox::No, MessageAnswer::No},
        {MessageButtons::RetryCancel, QMessageBox::Retry, MessageAnswer::Retry},
        {MessageButtons::AbortRetryIgnore, QMessageBox::Ignore, MessageAnswer::Ignore},
    };
    for (const auto& c : cases) {
        MessageRequest request;
        request.text = "Перезаписать существующий файл?";
        request.buttons = c.buttons;
        EXPECT_EQ(answerBox(request, [&](QMessageBox& box) { box.button(c.clicked)->click(); }),
                  c.answer);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        EXPECT_EQ(
            answerBox(request, [&](QMessageBox& box) { QApplication::sendEvent(&box, &escape); }),
            closingAnswer(c.buttons));
    }
}

// The interface is Russian whatever language the system speaks; Enter presses the default asked
// for, so a question whose safe answer is "Нет" is not answered "Да" by a hasty Enter.
TEST(QtDialogs, ButtonsSpeakRussianAndEnterPressesTheDefaultAskedFor) {
    MessageRequest request;
    request.text = "Закрыть базу без сохранения?";
    request.buttons = MessageButtons::YesNoCancel;
    request.defaultAnswer = MessageAnswer::No;
    QStringList texts;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(answerBox(request,
                        [&](QMessageBox& box) {
                            for (QAbstractButton* button : box.buttons()) texts << button->text();
                            QApplication::sendEvent(&box, &enter);
                        }),
              MessageAnswer::No);
    texts.sort();
    EXPECT_EQ(texts, QStringList({"Да", "Нет", "Отмена"}));

    request.buttons = MessageButtons::OkCancel;
    request.defaultAnswer.reset();
    texts.clear();
    answerBox(request, [&](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) texts << button->text();
        box.button(QMessageBox::Ok)->click();
    });
    texts.sort();
    EXPECT_EQ(texts, QStringList({"ОК", "Отмена"}));
}

TEST(QtDialogs, ASystemModalBoxStaysOnTopWithItsTitleAndText) {
    MessageRequest request;
    request.text = "Cript Error!";
    request.icon = MessageIcon::Error;
    request.systemModal = true;
    Qt::WindowFlags flags;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    answerBox(
        request,
        [&](QMessageBox& box) {
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            box.accept();
        },
        &flags);
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(title, "Vaultrix");
    EXPECT_EQ(text, "Cript Error!");
    EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
