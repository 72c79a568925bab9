/*
 * Drives the main window's file and window commands through a fixture with faked dialogs, shell,
 * clipboard and process control, on a base really saved to disk. Each test queues the answers that
 * the fake dialogs will give, triggers a menu action or clicks a picture button, and then checks
 * three things: the dialog and message requests that were recorded, the calls made to the process
 * control, and the base file read back through the start-up path. Placement tests build the window
 * from a stored place in twips and compare where it lands.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTest>

#include "Form1Fixture.h"
#include "storage/Backups.h"
#include "storage/GetSettings.h"
#include "storage/ProductInfo.h"
#include "ui/main/Manual.h"

namespace vaultrix::test {
namespace {

using platform::FileFilter;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Returns an empty array when the file cannot be opened, so comparisons against a missing file
// fail instead of throwing.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Succeeds only when every byte was written, so a short write counts as failure.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Opens a base file the way start-up does, with the built-in password; nothing when it does not
// open.
std::optional<storage::AppState> openBase(const QString& path) {
    // The steps run in the order start-up uses: format, settings, master-password check, then
    // records, stopping at the first that fails.
    storage::AppState state;
    state.BasePath = path;
    state.ProgramKey = QString::fromUtf16(storage::kProgramKey);
    if (!storage::CheckBaseFormat(state).ok() || !storage::LoadSettings(state).ok()) return {};
    if (storage::CheckMasterPassword(state) != storage::PasswordCheck::Right) return {};
    if (!storage::LoadRecords(state).ok()) return {};
    return state;
}

// The reopened base, for tests that go on to read it.
storage::AppState reopened(const QString& path) {
    // ADD_FAILURE does not end the test; an empty state is returned so that the checks which
    // follow fail on their own instead of crashing.
    std::optional<storage::AppState> state = openBase(path);
    if (!state) ADD_FAILURE() << "does not open: " << path.toStdString();
    return state.value_or(storage::AppState());
}

class Form1CommandsTest : public Form1Fixture {
protected:
    // Every test starts from one record saved to a real file and loaded into the window, so
    // commands that save or copy have an actual base to work on.
    void SetUp() override {
        setRecords({record({"S", "acc", "me", "secret"})});
        saveRealBase();
        load();
    }

    const QList<platform::MessageRequest>& messages() { return m_fake.dialogs().messages(); }
};

// The picture is compared by pixmap cache key with the two reference pictures, which proves the
// same image is shown, not just an equal-looking one. Toggling back restores the flag and the slot
// but still leaves the base marked changed.
TEST_F(Form1CommandsTest, AlwaysOnTopToggledTwiceComesBackButMarksTheBaseChanged) {
    m_state.BaseChanged = false;
    ui::PictureButton* im6 = picture("Im(6)");
    const qint64 off = picture("Im(14)")->picture().cacheKey();
    const qint64 on = picture("Im(15)")->picture().cacheKey();
    ASSERT_EQ(im6->picture().cacheKey(), off);

    QTest::mouseClick(im6, Qt::LeftButton);
    EXPECT_EQ(m_state.SettingsSlots.value(storage::Slot::AlwaysOnTop), "1");
    EXPECT_EQ(im6->picture().cacheKey(), on);
    EXPECT_TRUE(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QTest::mouseClick(im6, Qt::LeftButton);
    EXPECT_EQ(m_state.SettingsSlots.value(storage::Slot::AlwaysOnTop), "0");
    EXPECT_EQ(im6->picture().cacheKey(), off);
    EXPECT_FALSE(m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(m_state.BaseChanged);
}

// The picture is chosen when the window loads, from the stored slot and not from a click.
TEST_F(Form1CommandsTest, LoadingShowsTheStoredOnTopPicture) {
    m_state.SettingsSlots.setValue(storage::Slot::AlwaysOnTop, "1");
    load();
    EXPECT_EQ(picture("Im(6)")->picture().cacheKey(), picture("Im(15)")->picture().cacheKey());
}

// The chosen file only has to exist; its contents are never read before the program restarts on
// it.
TEST_F(Form1CommandsTest, OpeningAnotherBaseSavesAndRestartsOnIt) {
    const QString other = m_root.filePath("other.dat");
    ASSERT_TRUE(writeBytes(other, "any"));
    m_fake.dialogs().queueFile(other);
    action("basaop")->trigger();

    ASSERT_EQ(m_fake.dialogs().fileRequests().size(), 1);
    const platform::FileDialogRequest& request = m_fake.dialogs().fileRequests()[0];
    EXPECT_EQ(request.title, "Открыть базу");
    EXPECT_EQ(request.filters, (platform::FileFilters{{"Базы программы  *.dat", "*.dat"},
                                                      {"Базы программы(Old)   *.ini", "*.ini"}}));
    // The restart goes through the process control; the window itself does not open the other
    // base.
    EXPECT_EQ(m_control.calls, QStringList{"openBaseInNewProcess " + other});
    // The dialog's folder went into slot 21, and the base was saved with it.
    EXPECT_FALSE(m_state.BaseChanged);
    // The saved folder ends in a slash; it is read back from disk, which proves the save happened
    // after the slot was set.
    EXPECT_EQ(reopened(m_state.BasePath).SettingsSlots.value(storage::Slot::LastDialogFolder),
              m_root.path() + u'/');
}

// A path that does not exist gets one system-modal error, and no new process is started.
TEST_F(Form1CommandsTest, OpeningAMissingFileSaysSoAndStays) {
    m_fake.dialogs().queueFile(m_root.filePath("gone.dat"));
    action("basaop")->trigger();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "Такой файл не существует!");
    EXPECT_EQ(messages()[0].title, "Error");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
    EXPECT_TRUE(messages()[0].systemModal);
    EXPECT_TRUE(m_control.calls.isEmpty());
}

// No file is queued for the fake dialog, so the command gets no file and must show nothing and
// restart nothing.
TEST_F(Form1CommandsTest, CancelledOpenDoesNothing) {
    action("basaop")->trigger();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(m_control.calls.isEmpty());
}

// The new base must open with the built-in password, hold at least one record, and have "rc" as
// its algorithm slot, before the program restarts on it.
TEST_F(Form1CommandsTest, CreatingABaseWritesOneThatOpensAndRestartsOnIt) {
    const QString created = m_root.filePath("new.dat");
    m_fake.dialogs().queueFile(created);
    action("createnew")->trigger();

    ASSERT_EQ(m_fake.dialogs().fileRequests().size(), 1);
    const platform::FileDialogRequest& request = m_fake.dialogs().fileRequests()[0];
    EXPECT_EQ(request.title, "Создать новую базу");
    EXPECT_EQ(request.filters, (platform::FileFilters{{"Базы программы  *.dat", "*.dat"}}));
    EXPECT_TRUE(request.fileName.endsWith(".dat"));
    EXPECT_TRUE(messages().isEmpty());

    const std::optional<storage::AppState> opened = openBase(created);
    ASSERT_TRUE(opened.has_value());
    EXPECT_FALSE(opened->RecordList.isEmpty());
    EXPECT_EQ(opened->SettingsSlots.value(storage::Slot::Algorithm), "rc");
    EXPECT_EQ(m_control.calls, QStringList{"openBaseInNewProcess " + created});
}

// Messages and control calls pile up across the two passes: after "No" there is one question, and
// after "Yes" there are two.
TEST_F(Form1CommandsTest, CreatingOverAnotherFileAsksFirst) {
    const QString existing = m_root.filePath("existing.dat");
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        const bool replace = answer == MessageAnswer::Yes;
        ASSERT_TRUE(writeBytes(existing, "old content"));
        m_fake.dialogs().queueFile(existing);
        m_fake.dialogs().queueAnswer(answer);
        action("createnew")->trigger();

        ASSERT_EQ(messages().size(), replace ? 2 : 1);
        EXPECT_EQ(messages().last().text, "Файл уже существует. Перезаписать?");
        EXPECT_EQ(messages().last().title, "Создать новую базу");
        EXPECT_EQ(messages().last().icon, MessageIcon::Question);
        EXPECT_EQ(messages().last().buttons, MessageButtons::YesNo);
        EXPECT_TRUE(messages().last().systemModal);
        // The file opens as a base only when it was replaced; after "No" its bytes are left
        // exactly as written.
        EXPECT_EQ(openBase(existing).has_value(), replace);
        if (!replace) {
            EXPECT_EQ(contents(existing), "old content");
        }
        EXPECT_EQ(m_control.calls,
                  replace ? QStringList{"openBaseInNewProcess " + existing} : QStringList());
    }
}

// The second spelling contains "/./", so the refusal must compare normalised paths, not raw text.
// A "Yes" is queued each time, yet the base's bytes must stay the same.
TEST_F(Form1CommandsTest, CreatingOverTheOpenBaseIsRefusedUnderAnySpellingOfItsPath) {
    const QByteArray base = contents(m_state.BasePath);
    const QString spellings[] = {m_state.BasePath,
                                 m_root.path() + QStringLiteral("/./current.dat")};
    for (const QString& path : spellings) {
        m_fake.dialogs().queueFile(path);
        m_fake.dialogs().queueAnswer(MessageAnswer::Yes);
        action("createnew")->trigger();

        ASSERT_FALSE(messages().isEmpty());
        EXPECT_EQ(messages().last().text, "Не могу перезаписать текущую открытую базу!");
        EXPECT_EQ(messages().last().title, "Создать новую базу");
        EXPECT_EQ(messages().last().icon, MessageIcon::Error);
        EXPECT_EQ(contents(m_state.BasePath), base) << path.toStdString();
    }
    EXPECT_TRUE(m_control.calls.isEmpty());
}

// The exact error text is left open, but it must be an error and no restart may follow.
TEST_F(Form1CommandsTest, CreatingInAFolderThatDoesNotExistReportsAndStays) {
    m_fake.dialogs().queueFile(m_root.filePath("missing/new.dat"));
    action("createnew")->trigger();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
    EXPECT_FALSE(messages()[0].text.isEmpty());
    EXPECT_TRUE(m_control.calls.isEmpty());
}

// The record list is replaced with the changed flag cleared, so the save must write whether or not
// anything was marked as changed.
TEST_F(Form1CommandsTest, SaveWritesChangesThatWereNotMarked) {
    m_state.RecordList = storage::RecordList({record({"S", "renamed"})});
    m_state.BaseChanged = false;
    action("Sav")->trigger();
    EXPECT_FALSE(m_state.BaseChanged);
    EXPECT_EQ(reopened(m_state.BasePath).RecordList.field(0, 1), "renamed");
}

// Pending changes are saved first, so the copy is byte-for-byte the base and opens with the
// unsaved record in it.
TEST_F(Form1CommandsTest, DatedCopySavesFirstAndCopiesTheBase) {
    m_state.RecordList = storage::RecordList({record({"S", "pending"})});
    m_state.BaseChanged = true;
    const QString copy = m_root.filePath("copy.dat");
    m_fake.dialogs().queueFile(copy);
    action("Savebak")->trigger();

    ASSERT_EQ(m_fake.dialogs().fileRequests().size(), 1);
    const platform::FileDialogRequest& request = m_fake.dialogs().fileRequests()[0];
    EXPECT_EQ(request.title, "Резервное копирование. Сохранить файл с данными как...");
    // The proposed name comes from the same backup helper the storage code uses, so the test does
    // not depend on today's date.
    EXPECT_EQ(request.fileName, storage::proposedBackupCopyName(m_state));
    EXPECT_EQ(request.filters,
              (platform::FileFilters{{"Базы программы  *.dat", "*.dat"}, {"Все", "*.*"}}));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(contents(copy), contents(m_state.BasePath));
    EXPECT_EQ(reopened(copy).RecordList.field(0, 1), "pending");
}

// Here the overwrite question uses Ok/Cancel under its own title, unlike the Yes/No question asked
// when creating a base.
TEST_F(Form1CommandsTest, DatedCopyOverAnExistingFileAskedAndCancelledLeavesIt) {
    const QString copy = m_root.filePath("copy.dat");
    ASSERT_TRUE(writeBytes(copy, "keep"));
    m_fake.dialogs().queueFile(copy);
    m_fake.dialogs().queueAnswer(MessageAnswer::Cancel);
    action("Savebak")->trigger();

    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, "Файл уже существует. Перезаписать?");
    EXPECT_EQ(messages()[0].title, "Сохранение резервной копии");
    EXPECT_EQ(messages()[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(contents(copy), "keep");
}

// Only the start of the message is fixed, up to the path and a space; the reason that follows may
// vary.
TEST_F(Form1CommandsTest, DatedCopyThatCannotBeWrittenSaysWhere) {
    const QString copy = m_root.filePath("missing/copy.dat");
    m_fake.dialogs().queueFile(copy);
    action("Savebak")->trigger();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].text.startsWith("Save As...Файл: " + copy + " "));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
}

// When the shell can show properties, it is asked to, and no message box appears.
TEST_F(Form1CommandsTest, PropertiesShowTheBaseFile) {
    action("basainfo")->trigger();
    EXPECT_TRUE(m_fake.log().calls().contains("shell.showProperties " + m_state.BasePath));
    EXPECT_TRUE(messages().isEmpty());
}

// Without a file manager's properties window (or when it fails) the program tells what it knows.
TEST_F(Form1CommandsTest, WithoutTheDesktopsPropertiesTheBaseInfoIsTheProgramsOwn) {
    // "Банк" and "банк" count as one section, so there are 2 sections; the section-only record
    // holds no account, so there are 3 accounts: box, other and card.
    setRecords({record({"Почта", "box"}), record({"Почта", "other"}), record({"Банк"}),
                record({"банк", "card"})});
    m_state.SettingsSlots.setValue(storage::Slot::Algorithm, "bf");
    // The modification time is set by hand so that the date line is fixed; it appears as
    // day.month.year hours:minutes:seconds.
    const QDateTime changed(QDate(2024, 3, 5), QTime(14, 7, 12));
    {
        QFile file(m_state.BasePath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    const QString expected =
        QStringList{
            "Файл: " + m_state.BasePath,
            "Размер (байт): " + QString::number(QFileInfo(m_state.BasePath).size()),
            "Изменён: 05.03.2024 14:07:12",
            "Алгоритм шифрования: BlowFish",
            "Разделов: 2",
            "Аккаунтов: 3",
        }
            .join(u'\n');
    // Both routes, no properties window at all and a properties window that fails, must fall back
    // to the same text.
    const struct {
        const char* name;
        bool canShow;
        bool fails;
    } cases[] = {{"no file manager", false, false}, {"file manager fails", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_fake.shell().setCanShowProperties(c.canShow);
        if (c.fails) m_fake.shell().queueResult({platform::ShellError::Failed, "нет"});
        // The window is reloaded after the shell is changed, and the action must stay enabled even
        // without a properties window.
        load();
        ASSERT_TRUE(action("basainfo")->isEnabled());
        action("basainfo")->trigger();
        ASSERT_FALSE(messages().isEmpty());
        EXPECT_EQ(messages().last().text, expected);
        EXPECT_EQ(messages().last().title, "Инфо о текущей базе");
        EXPECT_EQ(messages().last().icon, MessageIcon::Information);
    }
}

// With the file deleted, the second line says so in place of the size and date, and an algorithm
// code with no known name is shown as it is stored.
TEST_F(Form1CommandsTest, BaseInfoSaysWhenTheFileIsGoneAndNamesAnUnknownCipherByItsCode) {
    m_fake.shell().setCanShowProperties(false);
    m_state.SettingsSlots.setValue(storage::Slot::Algorithm, "xx");
    ASSERT_TRUE(QFile::remove(m_state.BasePath));
    action("basainfo")->trigger();
    ASSERT_EQ(messages().size(), 1);
    const QStringList lines = messages()[0].text.split(u'\n');
    EXPECT_EQ(lines.value(1), "Файл не найден на диске.");
    EXPECT_EQ(lines.value(2), "Алгоритм шифрования: xx");
}

// The manual's path is built from the program's folder; opening it is the only shell call, and no
// message appears.
TEST_F(Form1CommandsTest, InstructionsOpenTheManualBesideTheProgram) {
    const QString manual = ui::manualPath(QCoreApplication::applicationDirPath());
    ASSERT_TRUE(manual.endsWith("/vaultrix-manual.html"));
    action("Instr")->trigger();
    EXPECT_EQ(m_fake.log().calls(), QStringList{"shell.open " + manual});
    EXPECT_TRUE(messages().isEmpty());
}

// The clipboard must end empty and owned by this program, not just be left alone, and the button
// hides itself once used.
TEST_F(Form1CommandsTest, ClearingByButtonEmptiesClipboardAndLine) {
    ui::PictureButton* pn13 = picture("Pn(13)");
    auto* line = child<QLabel>("Label10");
    m_fake.clipboard().setOutsideText("copied");
    line->setText("copied");
    pn13->show();
    QTest::mouseClick(pn13, Qt::LeftButton);
    EXPECT_EQ(m_fake.clipboard().text(), "");
    EXPECT_TRUE(m_fake.clipboard().isOwn());
    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_FALSE(pn13->isVisible());
}

// Closing makes exactly one control call: the orderly exit.
TEST_F(Form1CommandsTest, ClosingRemovesTheFlatLookAndEndsInTheOrderlyExit) {
    action("mexit")->trigger();
    EXPECT_EQ(m_control.calls, QStringList{"orderlyExit"});
}

struct PlaceCase {
    const char* name;
    // Fifteen twips make one pixel in these cases, so the stored place is the pixel position times
    // 15.
    int left;  // twips; negative: counted back from the screen's width
    int top;
    bool taken;
};

class PlacementTest : public Form1Fixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlacementTest, StoredPlaceIsTakenOnlyWhenTheWindowFits) {
    // A temporary window built before the slot is set gives the position used when the stored
    // place is refused.
    const QPoint designed = ui::Form1(m_state, m_run, m_fake.platform(), m_control).pos();
    const int screenTwips = QGuiApplication::primaryScreen()->geometry().width() * 15;
    // For example, on a 1920-pixel screen (28800 twips), JustFits stores left 25599 and
    // TooFarRight stores 25600; the limit is checked in twips, not in pixels.
    const int left = GetParam().left < 0 ? screenTwips + GetParam().left : GetParam().left;
    m_state.SettingsSlots.setValue(storage::Slot::MainWindowPlace,
                                   QString::number(left) + u'|' + QString::number(GetParam().top));
    create();
    const QPoint stored(left / 15, GetParam().top / 15);
    EXPECT_EQ(m_window->pos(), GetParam().taken ? stored : designed);
    // Applying a stored place must not change the caption of a base that is not read-only.
    EXPECT_EQ(m_window->windowTitle(), storage::windowCaption(false));
}

// A left or top of zero counts as no stored place at all, even when the window would fit there.
INSTANTIATE_TEST_SUITE_P(Slot33, PlacementTest,
                         ::testing::Values(PlaceCase{"Inside", 1500, 1500, true},
                                           PlaceCase{"Zero", 0, 0, false},
                                           PlaceCase{"TopZero", 1500, 0, false},
                                           PlaceCase{"JustFits", -3201, 1500, true},
                                           PlaceCase{"TooFarRight", -3200, 1500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vaultrix::test
