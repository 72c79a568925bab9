/*
 * Checks the file-dialog helpers against the fake dialogs, which hand out queued answers and
 * record every request. The folder a dialog opens in is the explicit initial folder if given,
 * otherwise the LastDialogFolder slot if that folder exists, otherwise AppFolder. Choosing a file
 * writes its folder back to the slot and marks the base changed; an empty answer changes nothing.
 * The fixture creates app, bases and exports folders under a temporary root.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "platform/fake/FakePlatform.h"
#include "platform/opfldr.h"
#include "ui/common/opfile.h"

using namespace vaultrix::platform;
using namespace vaultrix::ui;
using vaultrix::storage::AppState;

namespace {

// A single filter: the shown description paired with its pattern.
const FileFilters kBases{{QStringLiteral("Базы программы  *.dat"), QStringLiteral("*.dat")}};

class OpFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath("app"));
        ASSERT_TRUE(QDir(m_root.path()).mkpath("bases"));
        ASSERT_TRUE(QDir(m_root.path()).mkpath("exports"));
        m_state.AppFolder = folder("app");
    }

    // Folder paths end with '/', the form the helpers store and request.
    QString folder(const QString& name) const { return m_root.path() + u'/' + name + u'/'; }
    QString lastFolder() const {
        return m_state.SettingsSlots.value(vaultrix::storage::Slot::LastDialogFolder);
    }
    // The request recorded for the most recent dialog.
    FileDialogRequest lastRequest() { return m_fake.dialogs().fileRequests().last(); }

    QString open() {
        return ShowOpenDialog(m_fake.dialogs(), m_state, nullptr, kBases, {}, "Выбрать базу");
    }
    QString save(const QString& title = {}, const FileFilters& filter = {}) {
        return ShowSaveDialog(m_fake.dialogs(), m_state, nullptr, filter, {}, title,
                              "PassList.txt");
    }

    QTemporaryDir m_root;
    FakePlatform m_fake{m_root.path()};
    AppState m_state;
};

TEST_F(OpFileTest, WithNothingRememberedTheFirstDialogOpensInTheProgramFolder) {
    open();
    EXPECT_EQ(lastRequest().folder, folder("app"));
    EXPECT_EQ(lastRequest().kind, FileDialogKind::Open);
    EXPECT_EQ(lastRequest().title, "Выбрать базу");
    EXPECT_EQ(lastRequest().filters, kBases);
}

TEST_F(OpFileTest, AChosenFileIsRememberedForTheNextDialogOfAnyKind) {
    m_fake.dialogs().queueFile(folder("bases") + "work.dat");
    EXPECT_EQ(open(), folder("bases") + "work.dat");
    EXPECT_EQ(lastFolder(), folder("bases"));
    // The settings slots travel with the base, so remembering a folder marks the base changed.
    EXPECT_TRUE(m_state.BaseChanged);

    save();
    EXPECT_EQ(lastRequest().folder, folder("bases"));
    EXPECT_EQ(lastRequest().fileName, "PassList.txt");

    // This answer is taken by the next save. The open after it has no answer but still starts in
    // exports, the folder the save remembered.
    m_fake.dialogs().queueFile(folder("exports") + "list.txt");
    save();
    open();
    EXPECT_EQ(lastRequest().folder, folder("exports"));
}

TEST_F(OpFileTest, TheRememberedFolderTravelsWithTheSettingsSlots) {
    m_fake.dialogs().queueFile(folder("bases") + "work.dat");
    open();
    // A restart: the slots come back from the saved base into a fresh state.
    AppState restarted;
    restarted.AppFolder = folder("app");
    // The slot survives the storedText/loadStoredText round trip, which stands for reopening the
    // base.
    restarted.SettingsSlots.loadStoredText(m_state.SettingsSlots.storedText());
    ShowOpenDialog(m_fake.dialogs(), restarted, nullptr, kBases, {}, "Выбрать базу");
    EXPECT_EQ(lastRequest().folder, folder("bases"));
}

TEST_F(OpFileTest, CancelChangesNothing) {
    m_state.SettingsSlots.setValue(vaultrix::storage::Slot::LastDialogFolder, folder("bases"));
    // An empty queued answer is a cancel: both dialogs return "" and the remembered folder and
    // BaseChanged stay as they were.
    m_fake.dialogs().queueFile({});
    EXPECT_EQ(open(), "");
    m_fake.dialogs().queueFile({});
    EXPECT_EQ(save(), "");
    EXPECT_EQ(lastFolder(), folder("bases"));
    EXPECT_FALSE(m_state.BaseChanged);
}

TEST_F(OpFileTest, TheChosenPathIsTrimmed) {
    // Spaces and the newline around the answer are trimmed before the path is returned and before
    // its folder is remembered.
    m_fake.dialogs().queueFile("  " + folder("bases") + "work.dat \n");
    EXPECT_EQ(open(), folder("bases") + "work.dat");
    EXPECT_EQ(lastFolder(), folder("bases"));
}

TEST_F(OpFileTest, AnExplicitInitialFolderWinsOverTheRememberedOne) {
    m_state.SettingsSlots.setValue(vaultrix::storage::Slot::LastDialogFolder, folder("bases"));
    ShowOpenDialog(m_fake.dialogs(), m_state, nullptr, kBases, folder("exports"), "t");
    EXPECT_EQ(lastRequest().folder, folder("exports"));
}

TEST_F(OpFileTest, ARememberedFolderThatIsGoneFallsBackToTheProgramFolder) {
    // This folder does not exist on the test machine, so the dialog falls back to AppFolder.
    m_state.SettingsSlots.setValue(vaultrix::storage::Slot::LastDialogFolder,
                                   "C:\\Users\\Иван\\Documents\\");
    open();
    EXPECT_EQ(lastRequest().folder, folder("app"));
}

TEST_F(OpFileTest, SaveDialogDefaultsToEveryFileAndTheProgramTitle) {
    save();
    EXPECT_EQ(lastRequest().kind, FileDialogKind::Save);
    EXPECT_EQ(lastRequest().title, "Vaultrix");
    // An empty title becomes "Vaultrix", and an empty filter list becomes a single all-files
    // filter.
    EXPECT_EQ(lastRequest().filters, (FileFilters{{"All Files (*.*)", "*.*"}}));

    const FileFilters text{{"Текст", "*.txt"}};
    save("Сохранить файл как...", text);
    EXPECT_EQ(lastRequest().title, "Сохранить файл как...");
    EXPECT_EQ(lastRequest().filters, text);
}

TEST(FolderOfPath, KeepsEverythingUpToTheLastSeparator) {
    const struct {
        QString path;
        QString folder;
    } cases[] = {
        {"", ""},
        {"/home/user/base.dat", "/home/user/"},
        {"/home/user/", "/home/user/"},
        {"/base.dat", "/"},
        {"base.dat", ""},
        {"/home/my folder.d/base", "/home/my folder.d/"},
    };
    // The result keeps everything up to and including the last '/'. A path with no separator gives
    // "", a path ending in '/' is its own folder, and a dot in a folder name does not mark an
    // extension.
    for (const auto& c : cases) EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
}

TEST(BrowseForFolder, AsksUnderItsOwnTitleAndReturnsTheChoice) {
    QTemporaryDir root;
    FakePlatform fake(root.path());
    fake.dialogs().queueFolder("/srv/bases");
    EXPECT_EQ(BrowseForFolder(fake.dialogs(), nullptr), "/srv/bases");
    EXPECT_EQ(BrowseForFolder(fake.dialogs(), nullptr), "");
    // Both calls are logged under the same fixed title. The second has no queued answer and
    // returns "".
    EXPECT_EQ(fake.log().calls(), (QStringList{"dialogs.folder Выберите директорию",
                                               "dialogs.folder Выберите директорию"}));
}

TEST(SpecialFolderPath, MapsTheShellNumbersTheSettingsUse) {
    const FakeSpecialFolders folders("/home/u");
    const struct {
        int number;
        QString path;
    } cases[] = {
        {0, "/home/u/Desktop"},
        {7, "/home/u/config/autostart"},
        {11, "/home/u/data/applications"},
        {2, ""},
        {-1, ""},
    };
    // Only numbers the fake knows map to paths; any other number, including a negative one, gives
    // "".
    for (const auto& c : cases) EXPECT_EQ(SpecialFolderPath(folders, c.number), c.path) << c.number;
}

}  // namespace
