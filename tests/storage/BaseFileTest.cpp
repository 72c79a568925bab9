#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>

#include "OldBaseFixture.h"
#include "QtPrinters.h"
#include "TempFiles.h"
#include "crypto/RC4.h"
#include "storage/BaseFormat.h"
#include "storage/DefaultSettings.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"
#include "storage/SaveNotice.h"
#include "storage/SubFields.h"

using namespace vaultrix::storage;
using vaultrix::test::makeOldBase;
using vaultrix::test::OldBase;

namespace {

const QString kCodes[] = {"rc", "rd", "bf", "ds", "gst", "sj", "tea", "tf"};

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// A base opened the way every caller opens one, with what the password check said.
struct Opened {
    AppState state;
    OpenResult result;
    PasswordCheck password = PasswordCheck::Wrong;
};

Opened opened(const QString& path, const QString& password) {
    Opened o;
    o.result = openBase(o.state, path, password);
    if (o.result.ok()) o.password = PasswordCheck::Right;
    if (o.result.status == OpenStatus::UnknownAlgorithm)
        o.password = PasswordCheck::UnknownAlgorithm;
    return o;
}

class BaseFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("base.dat")) const {
        return m_dir.filePath(name);
    }
    QTemporaryDir m_dir;
};

TEST_F(BaseFileTest, EveryCipherRoundTripsThroughTheFile) {
    for (const QString& code : kCodes) {
        SCOPED_TRACE(code.toStdString());
        const QString file = path(code + ".dat");
        ASSERT_EQ(createBase(file, QStringLiteral("Пароль 1"), code, {}).status,
                  CreateStatus::Created);
        EXPECT_EQ(modeOf(file), 0600u);

        Opened right = opened(file, QStringLiteral("Пароль 1"));
        ASSERT_TRUE(right.result.ok()) << right.result.message.toStdString();
        ASSERT_EQ(right.password, PasswordCheck::Right);
        EXPECT_EQ(right.state.SettingsSlots.value(Slot::Algorithm), code);
        ASSERT_EQ(right.state.RecordList.size(), 1);

        AccountEntry entry;
        entry.values = {"Почта", "user", "секрет\r\nс переводом строки", "", "", ""};
        right.state.RecordList.addAccount("Личное", entry, kDefaultFieldTitles);
        right.state.BaseChanged = true;
        ASSERT_EQ(SaveBase(right.state).status, SaveStatus::Saved);
        EXPECT_FALSE(right.state.BaseChanged);

        Opened again = opened(file, QStringLiteral("Пароль 1"));
        ASSERT_EQ(again.password, PasswordCheck::Right);
        EXPECT_EQ(again.state.RecordList.records(), right.state.RecordList.records());

        EXPECT_EQ(opened(file, QStringLiteral("пароль 1")).password, PasswordCheck::Wrong);
    }
}

TEST_F(BaseFileTest, AnEmptyPasswordMeansTheBuiltInOne) {
    ASSERT_EQ(createBase(path(), QString(), "rc", {}).status, CreateStatus::Created);
    EXPECT_EQ(opened(path(), QString()).password, PasswordCheck::Right);
    EXPECT_EQ(opened(path(), QStringLiteral("Kiwo")).password, PasswordCheck::Right);
    EXPECT_EQ(opened(path(), QStringLiteral("kiwo")).password, PasswordCheck::Wrong);
}

TEST_F(BaseFileTest, ANewBaseNeverReplacesTheOpenOneWhateverItsSpelling) {
    ASSERT_TRUE(createBase(path("open.dat"), "pw", "bf", {}).ok());
    AppState open;
    ASSERT_TRUE(openBase(open, path("open.dat"), u"pw").ok());
    const QByteArray before = readFile(path("open.dat"));
    ASSERT_TRUE(QFile::link(path("open.dat"), path("link.dat")));
    ASSERT_TRUE(QDir().mkdir(path("sub")));

    for (const QString& spelling : {path("open.dat"), m_dir.path() + "/sub/../open.dat",
                                    m_dir.path() + "/./open.dat", path("link.dat")}) {
        const CreateResult refused = createBase(spelling, "", "rc", open);
        EXPECT_EQ(refused.status, CreateStatus::OpenBase) << spelling.toStdString();
        EXPECT_EQ(refused.message, "Не могу перезаписать текущую открытую базу!");
    }
    EXPECT_EQ(readFile(path("open.dat")), before);

    // Any other file is replaced whole by a base that opens without a password; a new one is
    // its owner's alone.
    writeFile(path("other.dat"), "something else");
    for (const QString name : {"other.dat", "fresh.dat"}) {
        ASSERT_TRUE(createBase(path(name), "", "rc", open).ok());
        AppState created;
        EXPECT_TRUE(openBase(created, path(name), u"").ok()) << name.toStdString();
        EXPECT_EQ(created.SettingsSlots.value(Slot::ShowTooltips), "1");
    }
    EXPECT_EQ(modeOf(path("fresh.dat")), 0600u);

    const CreateResult unwritable = createBase(m_dir.filePath("gone/new.dat"), "", "rc", open);
    EXPECT_EQ(unwritable.status, CreateStatus::WriteFailed);
    EXPECT_FALSE(unwritable.message.isEmpty());
}

TEST_F(BaseFileTest, HeaderAndBlocksFollowTheLayout) {
    Opened o;
    o.state = newBaseState(path(), "pw", "rc", {});
    o.state.RecordList = RecordList();  // no records: R = 0, nothing after the settings
    ASSERT_EQ(SaveBase(o.state).status, SaveStatus::Saved);
    const QByteArray image = readFile(path());
    EXPECT_EQ(image.left(5), "VX276");
    const int s = image.mid(5, 5).trimmed().toInt();
    EXPECT_EQ(image.mid(5, 5), QByteArray::number(s).leftJustified(5, ' '));
    EXPECT_EQ(image.mid(10, 10), QByteArray("0").leftJustified(10, ' '));
    EXPECT_EQ(image.size(), 20 + s);

    // The settings block is RC4 under the fixed key, slots joined by code 3,
    // the verifier in upper-case hex, the marker in slot 6.
    const std::string plain =
        vaultrix::crypto::RC4Crypt(image.mid(20, s).toStdString(), kSettingsKey);
    const QStringList stored =
        QString::fromLatin1(plain.data(), qsizetype(plain.size())).split(kRecordSeparator);
    ASSERT_GE(stored.size(), 40);
    EXPECT_TRUE(stored[6].contains("Do not edit"));
    EXPECT_EQ(stored[9], "rc");
    EXPECT_EQ(stored[5], stored[5].toUpper());
    EXPECT_EQ(stored[5].size(), 2 * 13);  // RC4 keeps the verifier's 13 letters
}

TEST_F(BaseFileTest, SavingWithoutChangesWritesNothing) {
    ASSERT_EQ(createBase(path(), "pw", "bf", {}).status, CreateStatus::Created);
    const QByteArray before = readFile(path());
    Opened o = opened(path(), "pw");
    EXPECT_EQ(SaveBase(o.state).status, SaveStatus::NothingToSave);
    o.state.BaseChanged = true;
    o.state.MasterPassword = u"wrong";  // a password that does not open the base never saves
    EXPECT_EQ(SaveBase(o.state).status, SaveStatus::NothingToSave);
    EXPECT_EQ(readFile(path()), before);
    EXPECT_EQ(vaultrix::test::filesLeftIn(m_dir.path()).size(), 1);
}

TEST_F(BaseFileTest, SettingsOnlySaveKeepsTheRecordsBlockAndTail) {
    ASSERT_EQ(createBase(path(), "pw", "tf", {}).status, CreateStatus::Created);
    const QByteArray tail("left over from a longer file");
    writeFile(path(), readFile(path()) + tail);
    const auto before = splitBase(readFile(path()));
    ASSERT_TRUE(before);

    Opened o = opened(path(), "pw");
    o.state.RecordList.addSection("Не сохраняется");  // records in memory differ from the file
    o.state.SettingsSlots.setValue(Slot::PasswordHint,
                                   "");  // one byte shorter: the file is not shortened
    o.state.BaseChanged = true;
    const QByteArray old = readFile(path());
    ASSERT_EQ(SaveBase(o.state, true).status, SaveStatus::Saved);

    const QByteArray after = readFile(path());
    EXPECT_EQ(after.size(), old.size());
    EXPECT_TRUE(after.endsWith(tail));
    const auto blocks = splitBase(after);
    ASSERT_TRUE(blocks);
    EXPECT_EQ(blocks->records, before->records);
    Opened reopened = opened(path(), "pw");
    EXPECT_EQ(reopened.state.SettingsSlots.value(Slot::PasswordHint), "");
    EXPECT_EQ(reopened.state.RecordList.sections(), QStringList{"Интернет"});
}

// A file copied away and back, or rewritten with the bytes it had, is no other program's change:
// what was read is recognised by content, and a save of the settings alone stays one. Taken for
// another program's work, it would be merged and written whole, with a new records block.
TEST_F(BaseFileTest, AFileRewrittenWithItsOwnBytesIsNoOtherProgramsChange) {
    ASSERT_EQ(createBase(path(), "pw", "tf", {}).status, CreateStatus::Created);
    // Bytes after the records block are part of what was read, too.
    writeFile(path(), readFile(path()) + "left over from a longer file");
    Opened o = opened(path(), "pw");
    ASSERT_TRUE(o.result.ok());
    const QByteArray read = readFile(path());
    ASSERT_TRUE(QFile::remove(path()));
    writeFile(path(), read);  // a new file: another inode and other times

    o.state.SettingsSlots.setValue(Slot::PasswordHint, "подсказка");
    markChanged(o.state, Change::Settings);
    const SaveResult saved = SaveBase(o.state, true);
    ASSERT_EQ(saved.status, SaveStatus::Saved);
    EXPECT_FALSE(saved.merged.changedAnything());
    const auto before = splitBase(read);
    const auto after = splitBase(readFile(path()));
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->records, before->records);
}

TEST_F(BaseFileTest, ASettingsOnlySaveWritesOnlyTheSettingsAndLeavesRecordsMarked) {
    const struct {
        const char* name;
        Change marked;
        SaveStatus status;
        bool hintWritten;
    } cases[] = {
        {"settings", Change::Settings, SaveStatus::Saved, true},
        {"records", Change::Records, SaveStatus::NothingToSave, false},
        {"both", Change::Settings | Change::Records, SaveStatus::Saved, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(createBase(path(), "pw", "rd", {}).status, CreateStatus::Created);
        Opened o = opened(path(), "pw");
        o.state.SettingsSlots.setValue(Slot::PasswordHint, "подсказка");
        o.state.RecordList.addSection("Новый");
        markChanged(o.state, c.marked);

        ASSERT_EQ(SaveBase(o.state, true).status, c.status);
        const bool recordsMarked = c.marked != Change::Settings;
        EXPECT_EQ(bool(o.state.BaseChanged), recordsMarked);
        EXPECT_EQ(o.state.BaseChanged.has(Change::Records), recordsMarked);
        EXPECT_FALSE(o.state.BaseChanged.has(Change::Settings));
        Opened reopened = opened(path(), "pw");
        EXPECT_EQ(reopened.state.SettingsSlots.value(Slot::PasswordHint) == "подсказка",
                  c.hintWritten);
        EXPECT_FALSE(reopened.state.RecordList.sections().contains("Новый"));

        // The records still waiting reach the file with the next whole save.
        EXPECT_EQ(SaveBase(o.state).status,
                  recordsMarked ? SaveStatus::Saved : SaveStatus::NothingToSave);
        EXPECT_FALSE(o.state.BaseChanged);
        EXPECT_EQ(opened(path(), "pw").state.RecordList.sections().contains("Новый"),
                  recordsMarked);
    }
}

TEST_F(BaseFileTest, AFailedWriteKeepsTheOldFileAndThePendingChange) {
    ASSERT_EQ(createBase(path(), "pw", "rc", {}).status, CreateStatus::Created);
    ::chmod(QFile::encodeName(path()).constData(), 0640);
    const QByteArray before = readFile(path());
    Opened o = opened(path(), "pw");
    for (int i = 0; i < 2000; ++i) o.state.RecordList.addSection(QString("Раздел %1").arg(i));
    o.state.BaseChanged = true;

    // The file system refuses the write half way: files may not grow past 4 KiB.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const SaveResult failed = SaveBase(o.state);
    ::setrlimit(RLIMIT_FSIZE, &old);

    // The cause is named: this is no read-only base.
    EXPECT_EQ(failed.status, SaveStatus::WriteFailed);
    EXPECT_EQ(failed.error, writeFailureText(EFBIG));
    EXPECT_TRUE(saveNotice(failed).contains(failed.error));
    EXPECT_TRUE(o.state.BaseChanged);
    EXPECT_EQ(readFile(path()), before);
    EXPECT_EQ(vaultrix::test::filesLeftIn(m_dir.path()).size(), 1);

    ASSERT_EQ(SaveBase(o.state).status, SaveStatus::Saved);  // the next save tries again
    EXPECT_EQ(modeOf(path()), 0640u);                        // and keeps the file's mode
    EXPECT_EQ(opened(path(), "pw").state.RecordList.size(), 2001);
}

TEST_F(BaseFileTest, AFolderThatCannotBeWrittenIsReadOnlyMode) {
    AppState state = newBaseState(m_dir.filePath("gone/base.dat"), "pw", "rc", {});
    EXPECT_EQ(SaveBase(state).status, SaveStatus::ReadOnly);
    EXPECT_TRUE(state.BaseChanged);
    EXPECT_EQ(windowCaption(true), "Vaultrix v2.7.6 (RO-mode!)");
    EXPECT_EQ(windowCaption(false), "Vaultrix v2.7.6");
}

TEST_F(BaseFileTest, DamagedFilesAreRefusedWithTheirMessage) {
    ASSERT_EQ(createBase(path("good.dat"), "pw", "rc", {}).status, CreateStatus::Created);
    const QByteArray good = readFile(path("good.dat"));
    auto sealedSettings = [](const std::string& plain) {
        const std::string sealed = vaultrix::crypto::RC4Crypt(plain, kSettingsKey);
        return QByteArray(sealed.data(), qsizetype(sealed.size()));
    };
    auto withHeader = [&](const QByteArray& sField, const QByteArray& rField) {
        return good.left(5) + sField + rField + good.mid(20);
    };
    QByteArray oldBase = makeOldBase(OldBase{});
    const struct {
        const char* name;
        QByteArray bytes;
        OpenStatus status;
        QString message;
    } cases[] = {
        {"empty file", "", OpenStatus::UnknownFormat, "Неизвестный формат базы!"},
        {"not a base", "MZ\x90\x00 some program", OpenStatus::UnknownFormat,
         "Неизвестный формат базы!"},
        {"cut in the header", good.left(12), OpenStatus::UnknownFormat, "Неизвестный формат базы!"},
        {"cut in the records", good.left(good.size() - 3), OpenStatus::UnknownFormat,
         "Неизвестный формат базы!"},
        {"length not a number", withHeader("4x9  ", good.mid(10, 10)), OpenStatus::UnknownFormat,
         "Неизвестный формат базы!"},
        {"negative length", withHeader("-1   ", good.mid(10, 10)), OpenStatus::UnknownFormat,
         "Неизвестный формат базы!"},
        {"length past the end", withHeader(good.mid(5, 5), "9999999999"), OpenStatus::UnknownFormat,
         "Неизвестный формат базы!"},
        {"settings without the marker", *buildBase(sealedSettings("a\x03b\x03c"), {}),
         OpenStatus::UnknownFormat, "Неизвестный формат базы!"},
        {"random bytes after VX", "VX" + QByteArray(300, '\xA7'), OpenStatus::UnknownFormat,
         "Неизвестный формат базы!"},
        {"old stream cut short", oldBase.left(oldBase.size() / 2), OpenStatus::OldStreamDamaged,
         "Неизвесный формат базы!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path("damaged.dat");
        writeFile(file, c.bytes);
        Opened o = opened(file, "pw");
        EXPECT_EQ(o.result.status, c.status);
        EXPECT_EQ(o.result.message, c.message);
        EXPECT_TRUE(o.result.isFatal());
        EXPECT_EQ(readFile(file), c.bytes);  // nothing written
        EXPECT_FALSE(QFile::exists(file + ".oldversion"));
    }
}

TEST_F(BaseFileTest, AMissingBaseAndAFolderAreReported) {
    Opened missing = opened(path("nowhere.dat"), "");
    EXPECT_EQ(missing.result.status, OpenStatus::Missing);
    EXPECT_EQ(missing.result.message, "База не существует!");

    AppState folder;
    folder.BasePath = m_dir.path();
    const OpenResult read = CheckBaseFormat(folder);
    EXPECT_EQ(read.status, OpenStatus::ReadError);
    EXPECT_TRUE(read.message.startsWith("Open Basa: "));
    EXPECT_FALSE(read.isFatal());
    EXPECT_EQ(LoadSettings(folder).status, OpenStatus::UnknownFormat);
}

TEST_F(BaseFileTest, AnUnknownAlgorithmIsCriptError) {
    AppState state = newBaseState(path(), "pw", "rc", {});
    ASSERT_EQ(SaveBase(state).status, SaveStatus::Saved);
    state.SettingsSlots.setValue(Slot::Algorithm,
                                 "xx");  // as a base from a newer build might name it
    EXPECT_EQ(CheckMasterPassword(state), PasswordCheck::UnknownAlgorithm);
    const OpenResult records = LoadRecords(state);
    EXPECT_EQ(records.status, OpenStatus::UnknownAlgorithm);
    EXPECT_EQ(records.message, "Cript Error!");
}

TEST_F(BaseFileTest, OldBasesConvertAndKeepTheirRecords) {
    const QStringList first = {"Почта", "Яндекс", "ivan", "Пароль!", "ya.ru", "", "",
                               "",      "",       "",     "",        "",      ""};
    const QStringList second = {"Работа", "VPN", "i.petrov", "x\"y", "", "", "строка 1",
                                "",       "",    "",         "",     "", ""};
    for (const QString& marker :
         {QStringLiteral("Old base. Do not edit"), QStringLiteral("Old base. Do not edit !!!")}) {
        SCOPED_TRACE(marker.toStdString());
        OldBase base;
        base.marker = marker;
        base.password = "старый";
        base.records = {first, second};
        const QByteArray original = makeOldBase(base);
        writeFile(path(), original);
        QFile::remove(path() + ".oldversion");

        Opened o = opened(path(), "старый");
        ASSERT_TRUE(o.result.ok()) << o.result.message.toStdString();
        ASSERT_EQ(o.password, PasswordCheck::Right);
        EXPECT_FALSE(o.state.OldFormatFlag);
        EXPECT_TRUE(o.state.BaseChanged);
        EXPECT_EQ(o.state.RecordList.records(),
                  (QStringList{first.join(kFieldSeparator), second.join(kFieldSeparator)}));
        EXPECT_EQ(o.state.SettingsSlots.value(Slot::FormatMarker), marker);
        EXPECT_EQ(o.state.SettingsSlots.value(Slot::DefaultTitles),
                  "Имя|Вход|Код|Сайт|Почта|Заметки");
        // Reading writes nothing; the first save keeps the original beside the converted base.
        EXPECT_FALSE(QFile::exists(path() + ".oldversion"));

        ASSERT_EQ(SaveBase(o.state).status, SaveStatus::Saved);
        EXPECT_EQ(readFile(path() + ".oldversion"), original);
        Opened current = opened(path(), "старый");
        EXPECT_TRUE(current.result.ok()) << current.result.message.toStdString();
        EXPECT_TRUE(readFile(path()).startsWith("VX276"));
        EXPECT_EQ(current.password, PasswordCheck::Right);
        EXPECT_EQ(current.state.RecordList.records(), o.state.RecordList.records());
    }
}

// The old file's first line and its titles line are plain text that nothing checked. Taken into
// the settings as they stand, a first line without the marker made the first save write a base
// our own reader then refused, leaving the converted records unreachable; the character that
// separates the slots, in either line, shifted every slot after it.
TEST_F(BaseFileTest, AConvertedBaseReadsBackAsConvertedWhateverItsPlainLines) {
    const QStringList record = {"Почта", "mail", "ivan", "s1", "", "", "", "", "", "", "", "", ""};
    const QString titles = "Имя|Вход|Код|Сайт|Почта|Заметки";
    const struct {
        QString marker, titles, keptTitles;
    } cases[] = {
        {"", titles, titles},
        {"Старая база", titles, titles},
        {"Old base !!!", titles, titles},
        {"Old base. Do not edit\x03x", titles, titles},
        {"Old base. Do not edit", "Имя|Вход\x03Код", kDefaultFieldTitles.toString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.marker + " / " + c.titles).toStdString());
        OldBase base;
        base.marker = c.marker;
        base.titles = c.titles;
        base.password = "старый";
        base.records = {record};
        writeFile(path(), makeOldBase(base));

        Opened converted = opened(path(), "старый");
        ASSERT_TRUE(converted.result.ok()) << converted.result.message.toStdString();
        EXPECT_EQ(converted.state.SettingsSlots.value(Slot::DefaultTitles), c.keptTitles);
        ASSERT_EQ(SaveBase(converted.state).status, SaveStatus::Saved);
        const Opened again = opened(path(), "старый");
        ASSERT_TRUE(again.result.ok()) << again.result.message.toStdString();
        EXPECT_EQ(again.state.RecordList.records(), QStringList{record.join(kFieldSeparator)});
        EXPECT_EQ(again.state.SettingsSlots.count(), converted.state.SettingsSlots.count());
        EXPECT_EQ(again.state.SettingsSlots.value(Slot::DefaultTitles), c.keptTitles);
    }
}

// A damaged old line can decrypt to the characters that separate fields and records. Kept, they
// would move the fields that follow, or split the record so that the next opening refuses the
// saved base as damaged.
TEST_F(BaseFileTest, AConvertedFieldHoldsNoSeparator) {
    const QStringList fields = {"Почта", "mail\x03x", "ivan", "s\x01 1", "", "", "",
                                "",      "",          "",     "",        "", ""};
    const QStringList kept = {"Почта", "mail?x", "ivan", "s? 1", "", "", "",
                              "",      "",       "",     "",     "", ""};
    OldBase base;
    base.password = "старый";
    base.records = {fields};
    writeFile(path(), makeOldBase(base));

    Opened converted = opened(path(), "старый");
    ASSERT_TRUE(converted.result.ok()) << converted.result.message.toStdString();
    EXPECT_EQ(converted.state.RecordList.records(), QStringList{kept.join(kFieldSeparator)});
    ASSERT_EQ(SaveBase(converted.state).status, SaveStatus::Saved);
    const Opened again = opened(path(), "старый");
    ASSERT_TRUE(again.result.ok()) << again.result.message.toStdString();
    EXPECT_EQ(again.state.RecordList.records(), converted.state.RecordList.records());
}

TEST_F(BaseFileTest, OldBaseEdgeCases) {
    OldBase wrong;
    wrong.password = "right";
    writeFile(path(), makeOldBase(wrong));
    EXPECT_EQ(opened(path(), "wrong").password, PasswordCheck::Wrong);

    OldBase shortFile;  // too short for line 28: no verifier, no records
    shortFile.settingsLines = 20;
    writeFile(path("short.dat"), makeOldBase(shortFile));
    Opened o = opened(path("short.dat"), "");
    EXPECT_EQ(o.result.status, OpenStatus::WrongPassword);  // without a verifier none opens it
    AppState& state = o.state;
    EXPECT_EQ(LoadRecords(state).status, OpenStatus::Ok);
    EXPECT_TRUE(state.RecordList.isEmpty());
}

}  // namespace
