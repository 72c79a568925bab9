/*
 * Drives the account editor dialog (ui::Form3) in add mode and checks what it saves into the first
 * record of the record list. Each test registers a callback through add(), which acts on the open
 * dialog and presses OK, and then reads the saved fields back with stored(). Value box k is saved
 * to field 1+k and title box k to field 7+k; for example, the comment box 5 goes to field 6 and
 * its title to field 12. Drops are sent as a drag-enter followed by a drop. Messages the editor
 * shows are read back from the platform's dialog log.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "ModalWindow.h"
#include "QtPrinters.h"
#include "TempFiles.h"
#include "generator/GeneratorTemplate.h"
#include "platform/fake/FakePlatform.h"
#include "storage/DefaultSettings.h"
#include "ui/common/PictureButton.h"
#include "ui/edit/AttachedFiles.h"
#include "ui/edit/Form3.h"

namespace vaultrix::test {
namespace {

using platform::MessageIcon;

// The account editor on its own, adding to the section "Дом", with files to drop made in a
// folder of the test's own.
class Form3Test : public ::testing::Test {
protected:
    // Settings are given a folder ending in '/' under the test's temporary directory, so any path
    // the editor builds from them stays inside m_root.
    Form3Test() {
        storage::SetDefaultSettings(m_state.SettingsSlots, {}, m_root.path() + u'/',
                                    m_state.ScreenTwips);
        // The list starts with one entry: the section name followed by twelve QChar(1) characters.
        // The account the editor adds is the one stored() later reads at index 0.
        m_state.RecordList =
            storage::RecordList(QStringList{QStringLiteral("Дом") + QString(12, QChar(1))});
        // The editor adds to the section named here, and it must match the entry above.
        m_shown.section = QStringLiteral("Дом");
    }

    // Writes the file into m_root and returns its full path, so drops and queued file dialogs can
    // refer to it. A failed write is reported but does not stop the test.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = m_root.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    // Opens the editor in add mode, runs `act` in it, then presses OK.
    void add(const std::function<void(QDialog*)>& act, bool shiftHeld = false) {
        // The callback is registered before addakk opens the dialog, because addakk only returns
        // once the dialog is closed. The name is typed before act runs, so every test saves a
        // named account; act may still overwrite it. OK is clicked last, so the saved record
        // reflects everything act did.
        onNextModal([&](QDialog* dialog) {
            valueBox(dialog, 0)->setText(QStringLiteral("Счёт"));
            act(dialog);
            dialog->findChild<QPushButton*>(QStringLiteral("CmdOK"))->click();
        });
        // A new editor is built for each call and shares m_state, which is where the saved record
        // ends up. No parent widget is given.
        ui::Form3 editor(m_state, m_fake.platform(), nullptr);
        editor.addakk(m_shown, shiftHeld);
    }

    // Text1(k) is value k, saved to field 1+k; box 0 holds the account name.
    static QLineEdit* valueBox(QDialog* dialog, int k) {
        return dialog->findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(k));
    }
    // Text4(k) is the title of value k, saved to field 7+k.
    static QLineEdit* titleBox(QDialog* dialog, int k) {
        return dialog->findChild<QLineEdit*>(QStringLiteral("Text4(%1)").arg(k));
    }
    // Values 0 to 4 are line edits. Value 5 is a plain-text edit, whose drag and drop events go to
    // its viewport rather than to the widget itself.
    static QWidget* dropTarget(QDialog* dialog, int k) {
        if (k < 5) return valueBox(dialog, k);
        return dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1(5)"))->viewport();
    }

    // As a desktop drops: a drop reaches only the control that accepted the drag's entry.
    static void drop(QDialog* dialog, int k, const QList<QUrl>& urls) {
        // The MIME data must outlive both events because the events only point to it, which is why
        // it is a local here and not a temporary.
        QMimeData data;
        data.setUrls(urls);
        QWidget* target = dropTarget(dialog, k);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // If the enter event is refused, the drop would never reach the control on a desktop
        // either, so the test stops at this point instead of sending a drop no user could make.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // Reads field `field` of the record at index 0, the one the editor just added.
    QString stored(int field) const { return m_state.RecordList.field(0, field); }

    // Members are set up in declaration order, so the temporary folder exists before m_fake is
    // given its path.
    QTemporaryDir m_root;
    platform::FakePlatform m_fake{m_root.path()};
    storage::AppState m_state;
    ui::ShownAccount m_shown;
};

// One embedding case: the file size in bytes and whether the editor should take it into the
// comment.
struct EmbedCase {
    const char* name;
    qsizetype size;
    bool embedded;
};

class EmbedTest : public Form3Test, public ::testing::WithParamInterface<EmbedCase> {};

TEST_P(EmbedTest, AFileUpTo45KiBReplacesTheComment) {
    // Each byte is set to i*7, wrapping at 256, so the Base64 comparison checks the actual
    // contents rather than a run of zeros.
    QByteArray bytes(GetParam().size, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    const QString path = file(QStringLiteral("ключ.bin"), bytes);
    add([&](QDialog* dialog) {
        // The existing comment text shows whether a refused file leaves the comment untouched.
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("Text1(5)"))->setPlainText("старое");
        drop(dialog, 5, {QUrl::fromLocalFile(path)});
    });
    // On success the comment becomes "file: " followed by the Base64 of the bytes, and the file's
    // name goes into field 12, the comment's title.
    if (GetParam().embedded) {
        EXPECT_TRUE(m_fake.dialogs().messages().isEmpty());
        EXPECT_EQ(stored(6), "file: " + QString::fromLatin1(bytes.toBase64()));
        EXPECT_EQ(stored(12), "ключ.bin");
    } else {
        ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
        EXPECT_EQ(m_fake.dialogs().messages()[0].text, ui::kEmbeddedFileRefused);
        EXPECT_EQ(m_fake.dialogs().messages()[0].icon, MessageIcon::Information);
        // A refusal keeps the earlier text and leaves the title empty, and an Information message
        // is shown.
        EXPECT_EQ(stored(6), "старое");
        EXPECT_EQ(stored(12), "");
    }
}

// 46080 is 45 × 1024 and is the largest size accepted, so 46081 is the first size that is refused.
// An empty file is embedded as "file: " followed by nothing.
INSTANTIATE_TEST_SUITE_P(Sizes, EmbedTest,
                         ::testing::Values(EmbedCase{"Empty", 0, true},
                                           EmbedCase{"AtTheLimit", 46080, true},
                                           EmbedCase{"OneByteOver", 46081, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form3Test, AnUnreadableFileIsNotEmbedded) {
    // The dropped path is the temporary folder itself, which cannot be read as a file, so it gets
    // the same refusal as an oversized file.
    add([&](QDialog* dialog) { drop(dialog, 5, {QUrl::fromLocalFile(m_root.path())}); });
    ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
    EXPECT_EQ(m_fake.dialogs().messages()[0].text, ui::kEmbeddedFileRefused);
    EXPECT_EQ(stored(6), "");
}

TEST_F(Form3Test, OnlyTheFirstDroppedFileIsLinked) {
    const QString first = file(QStringLiteral("первый.txt"), "1");
    const QString second = file(QStringLiteral("второй.txt"), "2");
    add([&](QDialog* dialog) {
        // Two URLs are in one drop, but only the first fills value 3 (field 4), and a plain file
        // leaves the title (field 10) empty.
        drop(dialog, 3, {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    });
    EXPECT_EQ(stored(4), first);
    EXPECT_EQ(stored(10), "");
}

TEST_F(Form3Test, ADroppedDesktopEntryGivesItsTargetAndComment) {
    const QString target = file(QStringLiteral("выписка.pdf"), "%PDF");
    // The entry's URL is the encoded file URL of the target, and its Comment line is what the
    // title box is expected to show.
    const QString entry = file(QStringLiteral("Выписка.DESKTOP"),
                               "[Desktop Entry]\nType=Link\nName=Выписка\nComment=Выписка банка\n"
                               "URL=" +
                                   QUrl::fromLocalFile(target).toEncoded() + "\n");
    add([&](QDialog* dialog) {
        // Dropping on value 1 stores the entry's target in field 2, not the entry's own path, and
        // fills title 1 (field 8) from the Comment line.
        drop(dialog, 1, {QUrl::fromLocalFile(entry)});
        EXPECT_EQ(titleBox(dialog, 1)->text(), "Выписка банка");
        // On the comment the file the entry points to is embedded, under that file's name.
        drop(dialog, 5, {QUrl::fromLocalFile(entry)});
    });
    EXPECT_EQ(stored(2), target);
    EXPECT_EQ(stored(8), "Выписка банка");
    EXPECT_EQ(stored(6), "file: " + QString::fromLatin1(QByteArray("%PDF").toBase64()));
    EXPECT_EQ(stored(12), "выписка.pdf");
}

TEST_F(Form3Test, DropsThatAreNoLocalFileAreRefused) {
    const QString broken = file(QStringLiteral("сломан.desktop"), "не ярлык");
    add([&](QDialog* dialog) {
        valueBox(dialog, 3)->setText("https://bank.example");
        // Value 3 is set first so the test can show that neither refused drop, a web URL or a
        // .desktop file without an entry, changes it. Each refusal gives one Error message that
        // starts with kCannotDoPrefix.
        drop(dialog, 3, {QUrl(QStringLiteral("http://bank.example/login"))});
        drop(dialog, 3, {QUrl::fromLocalFile(broken)});
    });
    ASSERT_EQ(m_fake.dialogs().messages().size(), 2);
    for (const platform::MessageRequest& message : m_fake.dialogs().messages()) {
        EXPECT_TRUE(message.text.startsWith(ui::kCannotDoPrefix)) << message.text.toStdString();
        EXPECT_EQ(message.icon, MessageIcon::Error);
    }
    EXPECT_EQ(stored(4), "https://bank.example");
}

TEST_F(Form3Test, ShiftCopiesTheShownAccountButItsName) {
    // Every value and title of the shown account gets a distinct text, so a wrong field mapping in
    // the copy would show up.
    for (int k = 0; k < storage::kTitledFieldCount; ++k) {
        m_shown.values[k] = QStringLiteral("значение %1").arg(k);
        m_shown.titles[k] = QStringLiteral("заголовок %1").arg(k);
    }
    QString nameShown = "unset";
    add(
        [&](QDialog* dialog) {
            nameShown = valueBox(dialog, 0)->text();
            valueBox(dialog, 0)->setText("Копия");
        },
        true);
    EXPECT_EQ(nameShown, "Счёт");  // typed by add() before; the window opened with it empty
    EXPECT_EQ(stored(1), "Копия");
    // k starts at 1 because the name (value 0) is not copied but typed; the other values and
    // titles land in fields 1+k and 7+k.
    for (int k = 1; k < storage::kTitledFieldCount; ++k) {
        EXPECT_EQ(stored(1 + k), m_shown.values[k]);
        EXPECT_EQ(stored(7 + k), m_shown.titles[k]);
    }
}

// The pop-up menu of a generate image: its target is the field whose image was right-clicked.
class PopupTest : public Form3Test {
protected:
    // Right-clicking the picture button Image3(k) opens the pop-up menu for value k.
    static void rightClick(QDialog* dialog, int k) {
        QTest::mouseClick(
            dialog->findChild<ui::PictureButton*>(QStringLiteral("Image3(%1)").arg(k)),
            Qt::RightButton);
    }
    // Actions are found by their object name. Triggering an action does not close a menu, so the
    // menu "men" is closed here, as a click on an entry would do.
    static void choose(QDialog* dialog, const QString& entry) {
        QAction* action = dialog->findChild<QAction*>(entry);
        ASSERT_NE(action, nullptr) << entry.toStdString();
        action->trigger();
        dialog->findChild<QMenu*>(QStringLiteral("men"))->close();
    }
};

TEST_F(PopupTest, TheGeneratorOpenedFromTheMenuFillsTheFieldWithItsLastPassword) {
    QString generated;
    add([&](QDialog* dialog) {
        valueBox(dialog, 3)->setText("old");
        rightClick(dialog, 3);
        // The generator opens over the editor a moment after the menu's command.
        QTimer watch;
        // The timer fires every 5 ms until the active modal window is the generator, Form4. It
        // then stops, makes one password with Cmd(0), keeps that password from Res, and closes the
        // generator. The editor's field is expected to take that same text.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* generator = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!generator || generator->objectName() != QStringLiteral("Form4")) return;
            watch.stop();
            generator->findChild<QPushButton*>(QStringLiteral("Cmd(0)"))->click();
            generated = generator->findChild<QLineEdit*>(QStringLiteral("Res"))->text();
            generator->reject();
        });
        watch.start(5);
        choose(dialog, QStringLiteral("opgen"));
        // The wait lasts up to five seconds, because the generator only opens after the menu
        // command returns.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !generated.isEmpty(); }, 5000));
        EXPECT_EQ(valueBox(dialog, 3)->text(), generated);
    });
    EXPECT_FALSE(generated.isEmpty());
    // Value 3 was "old" before, so a match here means it was replaced.
    EXPECT_NE(generated, "old");
    EXPECT_EQ(stored(4), generated);
}

TEST_F(PopupTest, TheTemplateMenuFollowsTheStoredTemplates) {
    generator::GeneratorTemplate digits{QStringLiteral("Цифры"), {}};
    digits.settings.digits = QStringLiteral("1");
    digits.settings.length = QStringLiteral("6");
    generator::GeneratorTemplate letters{QStringLiteral("Буквы"), {}};
    letters.settings.lower = QStringLiteral("1");
    letters.settings.length = QStringLiteral("3");
    QStringList menuShown;
    add([&](QDialog* dialog) {
        // An empty templates slot should hide the submenu "mShabl".
        m_state.SettingsSlots.setValue(storage::Slot::GeneratorTemplates, QString());
        rightClick(dialog, 2);
        EXPECT_FALSE(
            dialog->findChild<QMenu*>(QStringLiteral("mShabl"))->menuAction()->isVisible());
        dialog->findChild<QMenu*>(QStringLiteral("men"))->close();
        // Added meanwhile, as the generator window would.
        m_state.SettingsSlots.setValue(storage::Slot::GeneratorTemplates,
                                       digits.toText() + QChar(2) + letters.toText());
        // The menu is opened again after the slot changed. The submenu lists the templates in the
        // order they were stored, which shows that it is built from the slot each time the menu
        // opens.
        rightClick(dialog, 2);
        for (QAction* entry : dialog->findChild<QMenu*>(QStringLiteral("mShabl"))->actions()) {
            menuShown << entry->text();
        }
        choose(dialog, QStringLiteral("mShabl(0)"));
    });
    EXPECT_EQ(menuShown, QStringList({"Цифры", "Буквы"}));
    // mShabl(0) is "Цифры" (digits, length 6), so value 2, saved to field 3, must be exactly six
    // digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(stored(3)).hasMatch())
        << stored(3).toStdString();
}

TEST_F(PopupTest, LinksComeFromTheFileAndFolderDialogs) {
    const QString target = file(QStringLiteral("договор.odt"), "odt");
    const QString entry = file(QStringLiteral("Договор.desktop"),
                               "[Desktop Entry]\nType=Link\nName=Договор\nComment=Договор аренды\n"
                               "URL=" +
                                   QUrl::fromLocalFile(target).toEncoded() + "\n");
    const QString plain = file(QStringLiteral("счёт.txt"), "1");
    // The queued answers are used in order: the .desktop entry for value 3, the plain file for
    // value 4, and the folder for value 1.
    m_fake.dialogs().queueFile(entry);
    m_fake.dialogs().queueFile(plain);
    m_fake.dialogs().queueFolder(m_root.path());
    add([&](QDialog* dialog) {
        rightClick(dialog, 3);
        choose(dialog, QStringLiteral("ssfile"));
        rightClick(dialog, 4);
        choose(dialog, QStringLiteral("ssfile"));
        rightClick(dialog, 1);
        choose(dialog, QStringLiteral("sspapka"));
    });
    // The first file request shows the dialog's title and its single filter "Все" with "*.*".
    ASSERT_FALSE(m_fake.dialogs().fileRequests().isEmpty());
    EXPECT_EQ(m_fake.dialogs().fileRequests()[0].title, "Добавить ссылку на файл");
    const platform::FileFilters allFiles{{QStringLiteral("Все"), QStringLiteral("*.*")}};
    EXPECT_EQ(m_fake.dialogs().fileRequests()[0].filters, allFiles);
    // The entry's target and Comment fill field 4 and title field 10. The plain file fills field 5
    // and leaves title 11 empty, and the folder path fills field 2.
    EXPECT_EQ(stored(4), target);
    EXPECT_EQ(stored(10), "Договор аренды");
    EXPECT_EQ(stored(5), plain);
    EXPECT_EQ(stored(11), "");
    EXPECT_EQ(stored(2), m_root.path());
}

}  // namespace
}  // namespace vaultrix::test
