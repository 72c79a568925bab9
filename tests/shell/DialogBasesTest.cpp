/*
 * Exercises the base-choosing side of the master password dialog. It covers how FillBaseList
 * builds the combo from a folder, tooltips and focus on selection, OK without a usable base,
 * choosing a base through the file dialog, dropping files and shortcuts, and creating a new base.
 * The fake platform hands out queued file-dialog and message answers in order and records every
 * request. m_control records the requests made to the application, such as opening a base in a new
 * process.
 */
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "DialogFixture.h"
#include "platform/ShellLink.h"

using namespace vaultrix;
using namespace vaultrix::test;

namespace {

// Every open and save request must carry exactly this filter list; it is compared whole.
const platform::FileFilters kBaseFilter{
    {QStringLiteral("Базы программы  *.dat"), QStringLiteral("*.dat")}};

class DialogBasesTest : public DialogFixture {
protected:
    // By default the first bytes of a base: only files that open as bases are listed.
    void touch(const QString& path, const QByteArray& bytes = "VX276") {
        QFile file(path);
        // ASSERT inside a void helper only leaves the helper, so the calling test goes on with a
        // missing file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray bytesOf(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as empty bytes, so checks compare against nothing
        // rather than failing here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Drops these files on the base list as a file manager would; true when the list took them.
    bool drop(const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // The drop is sent only when the drag-enter was accepted, as in a real drag, where a
        // refused enter never gets a drop.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(combo(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(combo(), &dropped);
        return true;
    }

    QString shortcutTo(const QString& target) {
        // The shortcut is written as a ".desktop" file in the "links" folder. EXPECT rather than
        // ASSERT is used because the helper must return a path.
        const QString path = folder(QStringLiteral("links")) + QStringLiteral("base.desktop");
        platform::ShellLink link;
        link.setPath(target);
        EXPECT_TRUE(link.Save(path)) << link.errorString().toStdString();
        return path;
    }

    void clickNewBase() {
        QTest::mouseClick(control<QWidget>(QStringLiteral("Pn")), Qt::LeftButton);
    }
};

TEST_F(DialogBasesTest, TheListHoldsTheBasesOfTheCurrentBasesFolder) {
    struct Case {
        const char* name;
        QStringList appFiles, otherFiles;
        // "app/..." lies in the program folder, "other/..." lies elsewhere.
        QString current;  // below the test's folder; empty for none
        QStringList entries;
        QString selected;
    };
    // The names are sorted, and only a lower-case ".dat" ending is listed, so "UPPER.DAT" and
    // "notes.txt" are left out. An empty entry follows the bases. With no current base, the
    // program's own "vaultrix.dat" is chosen if present, otherwise the empty entry. A current base
    // with another ending is added after the empty entry. A current base that is gone falls back
    // to the program folder.
    const Case cases[] = {
        {"the program's own base is offered first",
         {"b.dat", "vaultrix.dat", "a.dat", "notes.txt", "UPPER.DAT"},
         {},
         "",
         {"a.dat", "b.dat", "vaultrix.dat", ""},
         "vaultrix.dat"},
        {"hidden and read-only bases are listed, the empty entry is chosen",
         {".hidden.dat", "locked.dat"},
         {},
         "",
         {".hidden.dat", "locked.dat", ""},
         ""},
        {"the current base wins over the program's own",
         {"a.dat", "vaultrix.dat"},
         {},
         "app/a.dat",
         {"a.dat", "vaultrix.dat", ""},
         "a.dat"},
        {"a current base elsewhere lists its own folder",
         {"vaultrix.dat"},
         {"x.dat", "y.dat"},
         "other/y.dat",
         {"x.dat", "y.dat", ""},
         "y.dat"},
        {"a current base of another name is added at the end",
         {},
         {"x.dat", "keys.base"},
         "other/keys.base",
         {"x.dat", "", "keys.base"},
         "keys.base"},
        {"a current base that is gone lists the program's folder",
         {"a.dat", "vaultrix.dat"},
         {},
         "app/gone.dat",
         {"a.dat", "vaultrix.dat", ""},
         "vaultrix.dat"},
        {"an empty folder lists only the empty entry", {}, {}, "", {""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The root is removed and made again for each case so files from earlier cases cannot
        // appear. folder() then recreates "app".
        ASSERT_TRUE(m_root.remove());
        ASSERT_TRUE(QDir().mkpath(m_root.path()));
        m_state.AppFolder = folder(QStringLiteral("app"));
        for (const QString& name : c.appFiles) touch(appPath(name));
        for (const QString& name : c.otherFiles) touch(folder(QStringLiteral("other")) + name);
        // Owner read-only permission shows that a base the program cannot write is still listed.
        if (c.appFiles.contains(QStringLiteral("locked.dat")))
            QFile::setPermissions(appPath(QStringLiteral("locked.dat")), QFile::ReadOwner);
        // An empty "current" leaves BasePath empty, meaning no current base.
        m_state.BasePath = c.current.isEmpty() ? QString() : m_root.path() + u'/' + c.current;

        dialog().FillBaseList();

        EXPECT_EQ(entries(), c.entries);
        EXPECT_EQ(combo()->currentText(), c.selected);
    }
}

TEST_F(DialogBasesTest, OnlyFilesThatOpenAsBasesAreListed) {
    m_state.AppFolder = folder(QStringLiteral("app"));
    touch(appPath(QStringLiteral("current.dat")));
    // These leading bytes differ from the default, yet "old.dat" is listed, so more than one
    // leading form counts as a base.
    touch(appPath(QStringLiteral("old.dat")), "\xD5\xD3\xC9\x0D");
    // An encrypted failed-attempt log of an older build, another program's data, an empty file.
    touch(appPath(QStringLiteral("4711.dat")), "\x93\x0F\xA2\x11");
    touch(appPath(QStringLiteral("other.dat")), "VAULT");
    touch(appPath(QStringLiteral("empty.dat")), "");

    dialog().FillBaseList();

    // "4711.dat", "other.dat" and "empty.dat" are all left out.
    EXPECT_EQ(entries(), (QStringList{"current.dat", "old.dat", ""}));
}

TEST_F(DialogBasesTest, TheListAndTheChooseButtonShowTheSelectedBasesFullPath) {
    touch(appPath(QStringLiteral("a.dat")));
    touch(appPath(QStringLiteral("b.dat")));

    // Selecting an entry sets the tooltips and also moves focus to the password box.
    select(QStringLiteral("b.dat"));

    EXPECT_EQ(combo()->toolTip(), appPath(QStringLiteral("b.dat")));
    EXPECT_EQ(control<QPushButton>(QStringLiteral("CmdBasa"))->toolTip(),
              appPath(QStringLiteral("b.dat")));
    EXPECT_EQ(dialog().focusWidget(), passwordBox());
}

TEST_F(DialogBasesTest, OKDoesNothingWithoutABaseOrWhenTheBaseHasGone) {
    touch(appPath(QStringLiteral("gone.dat")));
    // The dialog is built while the file exists, so "gone.dat" is listed. The file is then deleted
    // behind its back.
    dialog();
    ASSERT_TRUE(QFile::remove(appPath(QStringLiteral("gone.dat"))));

    // Both the empty entry and the vanished base make OK do nothing: the dialog is not accepted,
    // no message is shown and no application call is made.
    for (const QString& entry : {QString(), QStringLiteral("gone.dat")}) {
        SCOPED_TRACE(entry.toStdString());
        select(entry);
        tryPassword(QStringLiteral("secret"));
        EXPECT_NE(dialog().result(), QDialog::Accepted);
        EXPECT_TRUE(m_fake.dialogs().messages().isEmpty());
        EXPECT_TRUE(m_control.calls.isEmpty());
    }
}

TEST_F(DialogBasesTest, ChoosingABaseListsItsFolderWithItSelected) {
    const QString chosen = folder(QStringLiteral("other")) + QStringLiteral("y.dat");
    touch(chosen);
    touch(folder(QStringLiteral("other")) + QStringLiteral("x.dat"));
    // Queues the path that the fake open dialog will return.
    m_fake.dialogs().queueFile(chosen);

    control<QPushButton>(QStringLiteral("CmdBasa"))->click();

    const platform::FileDialogRequest request = m_fake.dialogs().fileRequests().last();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Open);
    EXPECT_EQ(request.title, QStringLiteral("Выбрать базу"));
    EXPECT_EQ(request.filters, kBaseFilter);
    // LastDialogFolder is still empty, so the dialog starts in the program folder.
    EXPECT_EQ(request.folder, m_state.AppFolder) << "nothing remembered yet";
    EXPECT_EQ(m_state.BasePath, chosen);
    // The chosen base's folder replaces the list, with the empty entry last.
    EXPECT_EQ(entries(), (QStringList{"x.dat", "y.dat", ""}));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("y.dat"));
}

TEST_F(DialogBasesTest, CancellingTheChoiceChangesNothing) {
    touch(appPath(QStringLiteral("vaultrix.dat")));
    m_state.BasePath = QStringLiteral("/nowhere/base.dat");

    // Nothing is queued, so the fake dialog returns no file and the choice counts as cancelled.
    control<QPushButton>(QStringLiteral("CmdBasa"))->click();

    EXPECT_EQ(m_state.BasePath, QStringLiteral("/nowhere/base.dat"));
    // "/nowhere/base.dat" does not exist, so the list still shows the program folder with its own
    // base chosen.
    EXPECT_EQ(combo()->currentText(), QStringLiteral("vaultrix.dat"));
    // A cancelled choice records no folder for next time.
    EXPECT_EQ(m_state.SettingsSlots.value(storage::Slot::LastDialogFolder), QString());
}

// A base written on another machine may remember a folder that does not exist here.
TEST_F(DialogBasesTest, TheChoiceStartsInTheRememberedFolderOnlyWhileItExists) {
    const QString remembered = folder(QStringLiteral("remembered"));
    // A remembered folder that is missing here, including a Windows-style path, makes the dialog
    // start in the program folder.
    const struct {
        QString slot;
        QString start;
    } cases[] = {
        {remembered, remembered},
        {QStringLiteral("/nowhere/at/all/"), m_state.AppFolder},
        {QStringLiteral("C:\\Users\\Иван\\"), m_state.AppFolder},
    };
    for (const auto& choice : cases) {
        SCOPED_TRACE(choice.slot.toStdString());
        m_state.SettingsSlots.setValue(storage::Slot::LastDialogFolder, choice.slot);
        // Each click makes a new request, so only the last one is checked.
        control<QPushButton>(QStringLiteral("CmdBasa"))->click();
        EXPECT_EQ(m_fake.dialogs().fileRequests().last().folder, choice.start);
    }
}

TEST_F(DialogBasesTest, ADroppedFileBecomesTheCurrentBase) {
    const QString first = folder(QStringLiteral("other")) + QStringLiteral("y.dat");
    const QString second = folder(QStringLiteral("more")) + QStringLiteral("z.dat");
    touch(first);
    touch(second);

    // drop() returns true only when the drag-enter was accepted.
    ASSERT_TRUE(drop({first, second}));

    EXPECT_EQ(m_state.BasePath, first) << "only the first dropped file counts";
    // The dropped base's folder holds only "y.dat", so the list shows just that and the empty
    // entry.
    EXPECT_EQ(entries(), (QStringList{"y.dat", ""}));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("y.dat"));
}

TEST_F(DialogBasesTest, ADroppedShortcutBringsItsTarget) {
    const QString target = folder(QStringLiteral("other")) + QStringLiteral("y.dat");
    touch(target);

    // The ".desktop" shortcut is resolved to its target, which then becomes the base.
    ASSERT_TRUE(drop({shortcutTo(target)}));

    EXPECT_EQ(m_state.BasePath, target);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("y.dat"));
}

TEST_F(DialogBasesTest, AShortcutToNothingListsTheProgramsFolder) {
    touch(appPath(QStringLiteral("vaultrix.dat")));
    m_state.BasePath = appPath(QStringLiteral("vaultrix.dat"));

    // The target does not exist, so the list falls back to the program folder and keeps its own
    // base chosen.
    ASSERT_TRUE(drop({shortcutTo(folder(QStringLiteral("other")) + QStringLiteral("gone.dat"))}));

    EXPECT_EQ(entries(), (QStringList{"vaultrix.dat", ""}));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("vaultrix.dat"));
}

TEST_F(DialogBasesTest, AShortcutThatCannotBeReadIsReported) {
    const QString broken = folder(QStringLiteral("links")) + QStringLiteral("broken.LNK");
    // The ".LNK" file holds bytes that ShellLink cannot read as a shortcut.
    touch(broken, "\x4c\x00\x00\x00 binary garbage");
    m_state.BasePath = QStringLiteral("/kept/base.dat");

    ASSERT_TRUE(drop({broken}));

    ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
    const platform::MessageRequest shown = m_fake.dialogs().messages().first();
    EXPECT_TRUE(
        shown.text.startsWith(QStringLiteral("Невозможно выполнить (Dialog: drag'n'drop) , ")))
        << shown.text.toStdString();
    EXPECT_GT(shown.text.size(), 44) << "the reason follows";
    EXPECT_EQ(shown.icon, platform::MessageIcon::Error);
    // The failed drop leaves the current base as it was.
    EXPECT_EQ(m_state.BasePath, QStringLiteral("/kept/base.dat"));
}

TEST_F(DialogBasesTest, OnlyLocalFilesCanBeDropped) {
    QMimeData data;
    // A non-local URL is refused at drag-enter, so no drop follows.
    data.setUrls({QUrl(QStringLiteral("https://example.org/base.dat"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(combo(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(DialogBasesTest, ANewBaseIsCreatedAndTheProgramStartsAnewOnIt) {
    const QString path = folder(QStringLiteral("new")) + QStringLiteral("fresh.dat");
    // The queued path is in a fresh folder with no file at it, so no overwrite question is
    // expected.
    m_fake.dialogs().queueFile(path);

    clickNewBase();

    const platform::FileDialogRequest request = m_fake.dialogs().fileRequests().last();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.title, QStringLiteral("Создать новую базу"));
    EXPECT_EQ(request.filters, kBaseFilter);
    // The suggested file name is the program name plus ".dat".
    EXPECT_EQ(request.fileName, QStringLiteral("vaultrix.dat"));
    EXPECT_TRUE(m_fake.dialogs().messages().isEmpty()) << "no question for a new file";
    // The new base is not opened in this process; m_control records a request to open it in a new
    // process, with its path.
    EXPECT_EQ(m_control.calls, QStringList{QStringLiteral("openBaseInNewProcess ") + path});

    storage::AppState created;
    created.BasePath = path;
    // The created file passes the format check and loads its settings, so it is a real base.
    ASSERT_TRUE(storage::CheckBaseFormat(created).ok());
    ASSERT_TRUE(storage::LoadSettings(created).ok());
    EXPECT_EQ(storage::CheckMasterPassword(created), storage::PasswordCheck::Right)
        << "a new base opens with the empty password";
}

TEST_F(DialogBasesTest, AnExistingFileIsOverwrittenOnlyWhenTheUserAgrees) {
    const QString path = appPath(QStringLiteral("old.dat"));
    const QByteArray oldBytes = "the user's old file";
    touch(path, oldBytes);

    m_fake.dialogs().queueFile(path);
    // Answering Cancel to the overwrite question leaves the old bytes in place and starts no
    // process.
    m_fake.dialogs().queueAnswer(platform::MessageAnswer::Cancel);
    clickNewBase();

    ASSERT_EQ(m_fake.dialogs().messages().size(), 1);
    const platform::MessageRequest question = m_fake.dialogs().messages().first();
    EXPECT_EQ(question.text, QStringLiteral("Перезаписать существующий файл?"));
    EXPECT_EQ(question.title, QStringLiteral("Создать новую базу"));
    EXPECT_EQ(question.icon, platform::MessageIcon::Question);
    EXPECT_EQ(question.buttons, platform::MessageButtons::OkCancel);
    EXPECT_EQ(bytesOf(path), oldBytes);
    EXPECT_TRUE(m_control.calls.isEmpty());

    m_fake.dialogs().queueFile(path);
    m_fake.dialogs().queueAnswer(platform::MessageAnswer::Ok);
    clickNewBase();

    // After Ok, the file is replaced by a new base, which begins with the same bytes touch()
    // writes by default.
    EXPECT_TRUE(bytesOf(path).startsWith("VX276"));
    EXPECT_EQ(m_control.calls, QStringList{QStringLiteral("openBaseInNewProcess ") + path});
}

TEST_F(DialogBasesTest, NoNewBaseWhenTheSaveDialogIsCancelled) {
    clickNewBase();
    // Exactly one request, the save dialog itself: a cancelled save asks no question and starts
    // nothing.
    EXPECT_EQ(m_fake.dialogs().fileRequests().size(), 1);
    EXPECT_TRUE(m_control.calls.isEmpty());
}

}  // namespace
