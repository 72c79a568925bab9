#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>

#include "SyncBases.h"
#include "crypto/RC4.h"
#include "exchange/Synchronise.h"
#include "storage/TextCodec.h"

using namespace vaultrix::exchange;
using namespace vaultrix::storage;
using vaultrix::test::fileBytes;
using vaultrix::test::FileStamp;
using vaultrix::test::openBase;
using vaultrix::test::putFile;
using vaultrix::test::record;
using vaultrix::test::writeBase;

namespace {

const QStringList kOpenRecords = {record("Почта", "Яндекс", "p1"), record("Почта", "Gmail", "p2"),
                                  record("Работа", "VPN", "v1")};

using Answers = QList<std::optional<QString>>;

// Answers the password prompt from a script and counts how often it was asked.
struct ScriptedPrompt {
    Answers answers;
    int asked = 0;

    ExternalPasswordPrompt prompt() {
        return [this]() -> std::optional<QString> {
            ++asked;
            return answers.isEmpty() ? std::nullopt : answers.takeFirst();
        };
    }
};

// The same base with another cipher code in its settings block.
QByteArray withAlgorithm(const QByteArray& image, const QString& code) {
    const auto blocks = splitBase(image);
    QStringList slotTexts =
        fromCp1251(vaultrix::crypto::RC4Crypt(blocks->settings.toStdString(), kSettingsKey))
            .split(QChar(3));
    slotTexts[9] = code;
    const std::string sealed =
        vaultrix::crypto::RC4Crypt(toCp1251(slotTexts.join(QChar(3))).toStdString(), kSettingsKey);
    return *buildBase(QByteArray::fromStdString(sealed), blocks->records);
}

// Everything of the open state that synchronisation may touch.
struct OpenSnapshot {
    QStringList records;
    QString settings, path, password;
    bool changed;

    explicit OpenSnapshot(const AppState& s)
        : records(s.RecordList.records()),
          settings(s.SettingsSlots.storedText()),
          path(s.BasePath),
          password(s.MasterPassword.toQString()),
          changed(s.BaseChanged) {}
    bool operator==(const OpenSnapshot&) const = default;
};

class SynchroniseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("open"));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("ext"));
    }

    QString openPath() const { return m_dir.filePath("open/base.dat"); }
    QString extPath(const QString& name = "other.dat") const {
        return m_dir.filePath("ext/" + name);
    }

    AppState openTheBase(const QString& algorithm = "rc") {
        EXPECT_TRUE(writeBase(openPath(), "pw", algorithm, kOpenRecords));
        auto state = openBase(openPath(), "pw");
        EXPECT_TRUE(state.has_value());
        return state.value_or(AppState{});
    }

    // Read-only and dated in the past, so any write, replacement or attribute change shows.
    static FileStamp freeze(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        ::chmod(name.constData(), 0444);
        const timespec past[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ::utimensat(AT_FDCWD, name.constData(), past, 0);
        return FileStamp::of(path);
    }

    QTemporaryDir m_dir;
};

TEST_F(SynchroniseTest, AnIdenticalCopyAddsNothingButTheBaseIsSaved) {
    AppState open = openTheBase();
    ASSERT_TRUE(QFile::copy(openPath(), extPath()));
    const FileStamp external = freeze(extPath());
    const FileStamp before = FileStamp::of(openPath());
    ScriptedPrompt prompt;

    const SyncResult result = synchronise(open, extPath(), prompt.prompt());

    ASSERT_EQ(result.status, SyncStatus::Merged) << result.message;
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_EQ(prompt.asked, 0);
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(result.replaced, 0);
    EXPECT_EQ(open.RecordList.records(), kOpenRecords);
    EXPECT_FALSE(open.BaseChanged);
    EXPECT_NE(FileStamp::of(openPath()).inode, before.inode);  // written anew
    EXPECT_EQ(openBase(openPath(), "pw")->RecordList.records(), kOpenRecords);
    EXPECT_TRUE(FileStamp::of(extPath()) == external);
}

TEST_F(SynchroniseTest, MergesIntoTheOpenBaseUnderItsOwnPasswordCipherAndSettings) {
    const QString yaNew = record("Почта", "Яндекс", "new");
    const struct {
        const char* name;
        QString openAlgorithm, externalAlgorithm, externalPassword;
        QStringList external;
        Answers answers;
        int asked;
        QStringList merged;
    } cases[] = {
        {"a changed password field",
         "rc",
         "rc",
         "pw",
         {yaNew, kOpenRecords[1]},
         {},
         0,
         {yaNew, kOpenRecords[1], kOpenRecords[2]}},
        {"a section only the external base has",
         "rc",
         "rc",
         "pw",
         {record("Дом", "Wi-Fi", "w"), kOpenRecords[0], record("Дом", "Роутер", "r")},
         {},
         0,
         kOpenRecords + QStringList{record("Дом", "Wi-Fi", "w"), record("Дом", "Роутер", "r")}},
        {"another cipher, the same password",
         "sj",
         "tf",
         "pw",
         {yaNew},
         {},
         0,
         {yaNew, kOpenRecords[1], kOpenRecords[2]}},
        {"another cipher and password",
         "rc",
         "bf",
         "другой",
         {yaNew},
         {"другой"},
         1,
         {yaNew, kOpenRecords[1], kOpenRecords[2]}},
        {"an external base without a password of its own",
         "ds",
         "gst",
         "",
         {yaNew},
         {""},
         1,
         {yaNew, kOpenRecords[1], kOpenRecords[2]}},
        {"the UTF-16 cipher on the outside",
         "tea",
         "rd",
         "ключ",
         {yaNew},
         {"ключ"},
         1,
         {yaNew, kOpenRecords[1], kOpenRecords[2]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppState open = openTheBase(c.openAlgorithm);
        const SettingsSlots settingsBefore = open.SettingsSlots;
        ASSERT_TRUE(writeBase(extPath(), c.externalPassword, c.externalAlgorithm, c.external));
        const FileStamp external = freeze(extPath());
        ScriptedPrompt prompt{c.answers};

        const SyncResult result = synchronise(open, extPath(), prompt.prompt());

        ASSERT_EQ(result.status, SyncStatus::Merged) << result.message;
        EXPECT_EQ(prompt.asked, c.asked);
        EXPECT_EQ(open.RecordList.records(), c.merged);
        EXPECT_EQ(open.MasterPassword, u"pw");
        for (qsizetype slot = 0; slot < settingsBefore.count(); ++slot) {
            if (slot == 5) continue;  // the verifier is made anew at every save
            EXPECT_EQ(open.SettingsSlots.value(Slot(slot)), settingsBefore.value(Slot(slot)))
                << slot;
        }
        const auto saved = openBase(openPath(), "pw");
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->RecordList.records(), c.merged);
        EXPECT_EQ(saved->SettingsSlots.value(Slot::Algorithm), c.openAlgorithm);
        EXPECT_TRUE(FileStamp::of(extPath()) == external);
        ASSERT_TRUE(QFile::remove(extPath()));
    }
}

TEST_F(SynchroniseTest, EveryFailureLeavesTheOpenBaseAsItWas) {
    ASSERT_TRUE(writeBase(extPath("good.dat"), "pw", "rc", {record("Новый", "X")}));
    ASSERT_TRUE(writeBase(extPath("other-password.dat"), "другой", "bf", {record("Новый", "X")}));
    const QByteArray good = fileBytes(extPath("good.dat"));
    ASSERT_TRUE(putFile(extPath("other-version.dat"), "VX275" + good.mid(5)));
    ASSERT_TRUE(putFile(extPath("short.dat"), "VX2"));
    ASSERT_TRUE(putFile(extPath("junk.dat"), "VX276449  0         " + QByteArray(449, 'z')));
    ASSERT_TRUE(putFile(extPath("truncated.dat"), good.left(good.size() - 1)));
    ASSERT_TRUE(putFile(extPath("unknown-cipher.dat"), withAlgorithm(good, "xx")));

    const struct {
        const char* name;
        QString path;
        Answers answers;
        SyncStatus status;
        QString message, title;
        int asked;
    } cases[] = {
        {"no file chosen", "", {}, SyncStatus::NoFile, "", "", 0},
        {"no such file", extPath("none.dat"), {}, SyncStatus::NoFile, "", "", 0},
        {"a folder", m_dir.filePath("ext"), {}, SyncStatus::NoFile, "", "", 0},
        {"another version",
         extPath("other-version.dat"),
         {},
         SyncStatus::VersionMismatch,
         "Поддерживается синхронизация с базой, созданой текущей версией программы!",
         "Синхронизация",
         0},
        {"shorter than a version mark",
         extPath("short.dat"),
         {},
         SyncStatus::VersionMismatch,
         kVersionMismatch.toString(),
         "Синхронизация",
         0},
        {"password prompt cancelled",
         extPath("other-password.dat"),
         {std::nullopt},
         SyncStatus::PromptCancelled,
         "",
         "",
         1},
        {"wrong password",
         extPath("other-password.dat"),
         {"pw2"},
         SyncStatus::WrongPassword,
         "Пароль не верный!",
         "",
         1},
        {"settings that are no base",
         extPath("junk.dat"),
         {},
         SyncStatus::Unreadable,
         "Неизвестный формат базы!",
         "",
         0},
        {"a truncated file",
         extPath("truncated.dat"),
         {},
         SyncStatus::Unreadable,
         "Неизвестный формат базы!",
         "",
         0},
        {"a cipher this build does not know",
         extPath("unknown-cipher.dat"),
         {},
         SyncStatus::Unreadable,
         "Cript Error!",
         "",
         0},
    };
    AppState open = openTheBase();
    open.BaseChanged = true;  // a change still waiting for its save stays waiting
    const OpenSnapshot before(open);
    const FileStamp openFile = FileStamp::of(openPath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileStamp external =
            QFileInfo(c.path).isFile() ? freeze(c.path) : FileStamp::of(c.path);
        ScriptedPrompt prompt{c.answers};

        const SyncResult result = synchronise(open, c.path, prompt.prompt());

        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.title, c.title);
        EXPECT_TRUE(result.caption.isEmpty());
        EXPECT_EQ(prompt.asked, c.asked);
        EXPECT_TRUE(OpenSnapshot(open) == before);
        EXPECT_TRUE(FileStamp::of(openPath()) == openFile);
        EXPECT_TRUE(FileStamp::of(c.path) == external);
    }
}

TEST_F(SynchroniseTest, AMergeThatCannotBeSavedIsKeptInMemoryUnderTheReadOnlyMark) {
    AppState open = openTheBase();
    ASSERT_TRUE(writeBase(extPath(), "pw", "rc", {record("Почта", "Яндекс", "new")}));
    const QByteArray openBytes = fileBytes(openPath());
    // The folder goes away under the open base, as a removed stick would take it.
    ASSERT_TRUE(QDir(m_dir.path()).rename("open", "gone"));

    ScriptedPrompt prompt;
    const SyncResult result = synchronise(open, extPath(), prompt.prompt());

    EXPECT_EQ(result.status, SyncStatus::KeptInMemory);
    EXPECT_EQ(result.message, kSyncKeptReadOnly.toString());
    EXPECT_EQ(result.save.status, SaveStatus::ReadOnly);
    EXPECT_EQ(result.caption, windowCaption(true));
    EXPECT_TRUE(open.BaseChanged);
    EXPECT_TRUE(open.RecordList.records().contains(record("Почта", "Яндекс", "new")));
    ASSERT_TRUE(QDir(m_dir.path()).rename("gone", "open"));
    EXPECT_EQ(fileBytes(openPath()), openBytes);
    // The next save, once the folder is back, writes the merge.
    ASSERT_EQ(SaveBase(open).status, SaveStatus::Saved);
    const auto reopened = openBase(openPath(), "pw");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->RecordList.records(), open.RecordList.records());
}

TEST(SyncNoticeTest, FollowsSlotTen) {
    const struct {
        QString slot10;
        bool notice;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"11", false}};
    for (const auto& c : cases) {
        SettingsSlots settings;
        settings.setValue(Slot::ConfirmSync, c.slot10);
        EXPECT_EQ(syncNeedsNotice(settings), c.notice) << c.slot10;
    }
}

}  // namespace
