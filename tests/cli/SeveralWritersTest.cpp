#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <optional>

#include "ScriptedConsole.h"
#include "SyncBases.h"
#include "storage/BaseLock.h"
#include "storage/GetSettings.h"
#include "storage/SaveNotice.h"

// One base, two writers: a window that keeps the base open (a state read once and saved after
// each change, as the windows do) and a second writer, another window or the terminal tool, that
// changes the file under it. Nothing either did may be lost, and no base may be left that neither
// password opens.
namespace {

using namespace vaultrix::storage;
using vaultrix::test::cli;
using vaultrix::test::openBase;
using vaultrix::test::record;
using vaultrix::test::writeBase;

enum class Op { Add, Delete, Edit, Password, Cipher, SettingsOnly };
constexpr std::array kOps = {Op::Add,      Op::Delete, Op::Edit,
                             Op::Password, Op::Cipher, Op::SettingsOnly};

const char* opName(Op op) {
    switch (op) {
        case Op::Add:
            return "add";
        case Op::Delete:
            return "delete";
        case Op::Edit:
            return "edit";
        case Op::Password:
            return "passwd";
        case Op::Cipher:
            return "cipher";
        case Op::SettingsOnly:
            return "settings-only save";
    }
    return "";
}

bool changesKey(Op op) { return op == Op::Password || op == Op::Cipher; }

const QString kPassword = QStringLiteral("pw");

// What each writer does is its own: side A is the window that kept the base open, side B the
// second writer.
struct Side {
    QString tag;      // "A" or "B"
    QString deleted;  // the account its delete removes
    QString edited;   // the account its edit changes
    QString cipher;   // the cipher its cipher change picks
    Slot setting;     // the setting its settings-only save changes
    QString addedAccount() const { return "Новый-" + tag; }
    QString newPassword() const { return "новый-пароль-" + tag; }
    QString editedPassword() const { return "изменён-" + tag; }
    QString hint() const { return "подсказка-" + tag; }
};
const Side kA{"A", "VPN", "Яндекс", "bf", Slot::PasswordHint};
const Side kB{"B", "Wi-Fi", "Сбер", "gst", Slot::BackupDays};

const QStringList kRecords = {record("Почта", "Яндекс", "p1"), record("Работа", "VPN", "v1"),
                              record("Дом", "Wi-Fi", "w1"), record("Банк", "Сбер", "s1")};

QString sectionOf(const QString& account) {
    for (const QString& r : kRecords)
        if (r.section(kFieldSeparator, 1, 1) == account) return r.section(kFieldSeparator, 0, 0);
    return {};
}

// The change as a window makes it in its state, then its save.
SaveResult windowDoes(AppState& state, Op op, const Side& side) {
    RecordList& records = state.RecordList;
    bool settingsOnly = false;
    switch (op) {
        case Op::Add: {
            AccountEntry entry;
            entry.values = {side.addedAccount(), "login", "secret", {}, {}, {}};
            records.addAccount("Почта", entry, {});
            break;
        }
        case Op::Delete:
            records.deleteAccount(records.findCurrentRecord(sectionOf(side.deleted), side.deleted));
            break;
        case Op::Edit: {
            const qsizetype index = records.findCurrentRecord(sectionOf(side.edited), side.edited);
            AccountEntry entry;
            entry.values = {side.edited, {}, side.editedPassword(), {}, {}, {}};
            records.editAccount(index, entry, {});
            break;
        }
        case Op::Password:
            replaceMasterPassword(state, side.newPassword());
            renewVerifier(state);
            break;
        case Op::Cipher:
            state.SettingsSlots.setValue(Slot::Algorithm, side.cipher);
            renewVerifier(state);
            break;
        case Op::SettingsOnly:
            state.SettingsSlots.setValue(side.setting, side.hint());
            settingsOnly = true;
            break;
    }
    state.BaseChanged = true;
    return SaveBase(state, settingsOnly);
}

// The same change by the terminal tool, when it has a command for it.
std::optional<int> terminalDoes(const QString& base, Op op, const Side& side) {
    const QString stdinOption = QStringLiteral("--password-stdin");
    switch (op) {
        case Op::Add:
            return cli({"add", base, "Почта", side.addedAccount(), "--login", "login", stdinOption},
                       {kPassword, "secret"})
                .status;
        case Op::Delete:
            return cli({"rm", base, sectionOf(side.deleted), side.deleted, stdinOption},
                       {kPassword})
                .status;
        case Op::Password:
            return cli({"passwd", base, stdinOption}, {kPassword, side.newPassword()}).status;
        case Op::Cipher:
            return cli({"passwd", base, "--alg", side.cipher, stdinOption}, {kPassword, kPassword})
                .status;
        case Op::Edit:
        case Op::SettingsOnly:
            break;
    }
    return std::nullopt;
}

QString passwordAfter(Op op, const Side& side) {
    return op == Op::Password ? side.newPassword() : kPassword;
}

// Whether the change of `op` by `side` is in the opened base.
::testing::AssertionResult hasChange(const AppState& state, Op op, const Side& side) {
    const RecordList& records = state.RecordList;
    switch (op) {
        case Op::Add:
            if (records.findCurrentRecord(u"Почта", side.addedAccount()) >= 0)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << side.tag << "'s account is missing";
        case Op::Delete:
            if (records.findCurrentRecord(sectionOf(side.deleted), side.deleted) < 0)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << side.tag << "'s deleted account is back";
        case Op::Edit: {
            const qsizetype i = records.findCurrentRecord(sectionOf(side.edited), side.edited);
            if (i >= 0 && records.field(i, kAccountNameField + 2) == side.editedPassword())
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << side.tag << "'s edit is missing";
        }
        case Op::Password:
            return ::testing::AssertionSuccess();  // the base opened with it
        case Op::Cipher:
            if (state.SettingsSlots.value(Slot::Algorithm) == side.cipher)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << side.tag << "'s cipher is not the base's";
        case Op::SettingsOnly:
            if (state.SettingsSlots.value(side.setting) == side.hint())
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << side.tag << "'s setting is missing";
    }
    return ::testing::AssertionFailure();
}

// Every account of the fixture that neither side deleted or renamed is still there.
::testing::AssertionResult keepsTheRest(const AppState& state, Op first, Op second) {
    for (const QString& r : kRecords) {
        const QString account = r.section(kFieldSeparator, 1, 1);
        if ((first == Op::Delete && account == kA.deleted) ||
            (second == Op::Delete && account == kB.deleted))
            continue;
        if (state.RecordList.findCurrentRecord(sectionOf(account), account) < 0)
            return ::testing::AssertionFailure() << account << " was lost";
    }
    return ::testing::AssertionSuccess();
}

enum class Second { Window, Terminal };

class SeveralWritersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeBase(base(), kPassword, "rc", kRecords)); }
    QString base() const { return m_dir.filePath("base.dat"); }

    // The window reads the base, the second writer changes it, then the window changes it too.
    void run(Op first, Second kind, Op second) {
        const std::string name = std::string("window ") + opName(first) + " after " +
                                 (kind == Second::Window ? "another window " : "the terminal ") +
                                 opName(second);
        SCOPED_TRACE(name);
        auto window = openBase(base(), kPassword);
        ASSERT_TRUE(window);
        if (kind == Second::Window) {
            auto other = openBase(base(), kPassword);
            ASSERT_TRUE(other);
            ASSERT_EQ(windowDoes(*other, second, kB).status, SaveStatus::Saved);
        } else {
            ASSERT_EQ(terminalDoes(base(), second, kB), std::optional(0));
        }

        const SaveResult saved = windowDoes(*window, first, kA);
        if (changesKey(second)) {
            // The other key would have to be guessed: the window writes nothing and says why.
            EXPECT_EQ(saved.status, SaveStatus::ChangedElsewhere);
            EXPECT_EQ(saveNotice(saved), kChangedElsewhere.toString());
            EXPECT_TRUE(window->BaseChanged) << "the refused change is kept in memory";
            const auto reopened = openBase(base(), passwordAfter(second, kB));
            ASSERT_TRUE(reopened) << "the base no longer opens";
            EXPECT_TRUE(hasChange(*reopened, second, kB));
            EXPECT_TRUE(keepsTheRest(*reopened, Op::Add, second));
            return;
        }
        EXPECT_EQ(saved.status, SaveStatus::Saved);
        const auto reopened = openBase(base(), passwordAfter(first, kA));
        ASSERT_TRUE(reopened) << "the base no longer opens";
        EXPECT_TRUE(hasChange(*reopened, first, kA));
        EXPECT_TRUE(hasChange(*reopened, second, kB));
        EXPECT_TRUE(keepsTheRest(*reopened, first, second));
        // The window's view is the merged one, and the next save has nothing to merge.
        EXPECT_EQ(window->RecordList.records(), reopened->RecordList.records());
        window->BaseChanged = true;
        EXPECT_FALSE(SaveBase(*window).merged.changedAnything());
    }

    QTemporaryDir m_dir;
};

TEST_F(SeveralWritersTest, AWindowAfterAnotherWindow) {
    for (Op first : kOps)
        for (Op second : kOps) {
            SetUp();
            run(first, Second::Window, second);
        }
}

TEST_F(SeveralWritersTest, AWindowAfterTheTerminalTool) {
    for (Op first : kOps)
        for (Op second : kOps) {
            if (!terminalDoes(QString(), second, kB).has_value()) continue;
            SetUp();
            run(first, Second::Terminal, second);
        }
}

TEST_F(SeveralWritersTest, BothChangingOneAccountKeepsBothVersions) {
    auto window = openBase(base(), kPassword);
    ASSERT_TRUE(window);
    auto other = openBase(base(), kPassword);
    ASSERT_TRUE(other);
    const Side sameAccount{"B", {}, kA.edited, {}, Slot::BackupDays};
    ASSERT_EQ(windowDoes(*other, Op::Edit, sameAccount).status, SaveStatus::Saved);
    const SaveResult saved = windowDoes(*window, Op::Edit, kA);
    ASSERT_EQ(saved.status, SaveStatus::Saved);
    EXPECT_EQ(saved.merged.conflicts, 1);
    EXPECT_TRUE(saveNotice(saved).contains(kChangedElsewhereMark.trimmed().toString()));

    const auto reopened = openBase(base(), kPassword);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(hasChange(*reopened, Op::Edit, kA));
    const QString marked = kA.edited + kChangedElsewhereMark.toString();
    const qsizetype theirs = reopened->RecordList.findCurrentRecord(sectionOf(kA.edited), marked);
    ASSERT_GE(theirs, 0);
    EXPECT_EQ(reopened->RecordList.field(theirs, kAccountNameField + 2),
              sameAccount.editedPassword());
}

TEST_F(SeveralWritersTest, AStuckWriterIsWaitedForOnlySoLong) {
    auto window = openBase(base(), kPassword);
    ASSERT_TRUE(window);
    const BaseLock stuck = BaseLock::acquire(base());
    ASSERT_TRUE(stuck.held());
    const QByteArray before = vaultrix::test::fileBytes(base());

    window->WriterLockWait = std::chrono::milliseconds(100);
    window->RecordList.addSection("Новый");
    window->BaseChanged = true;
    const SaveResult saved = SaveBase(*window);
    EXPECT_EQ(saved.status, SaveStatus::Busy);
    EXPECT_EQ(saveNotice(saved), kBaseBusy.toString());
    EXPECT_TRUE(window->BaseChanged);

    const auto added = cli({"add", base(), "Почта", "Новый", "--password-stdin"}, {kPassword, "x"});
    EXPECT_EQ(added.status, 1);
    EXPECT_TRUE(added.err.contains(kBaseBusy.toString())) << added.err;
    EXPECT_EQ(vaultrix::test::fileBytes(base()), before);
}

// Two terminal writers at once, round after round: each waits for the other, none loses an
// account, none fails.
TEST_F(SeveralWritersTest, TwoTerminalWritersInParallelLoseNothing) {
    constexpr int kRounds = 200;
    auto add = [this](QProcess& process, const QString& account) {
        process.start(VAULTRIX_CLI_BINARY,
                      {"add", base(), "Параллельно", account, "--password-stdin"});
        process.write((kPassword + "\nsecret\n").toUtf8());
        process.waitForBytesWritten();
        process.closeWriteChannel();
    };
    for (int round = 0; round < kRounds; ++round) {
        QProcess first, second;
        add(first, QStringLiteral("первый-%1").arg(round));
        add(second, QStringLiteral("второй-%1").arg(round));
        ASSERT_TRUE(first.waitForFinished(60000) && second.waitForFinished(60000));
        ASSERT_EQ(first.exitCode(), 0) << round << ": " << first.readAllStandardError().data();
        ASSERT_EQ(second.exitCode(), 0) << round << ": " << second.readAllStandardError().data();
    }
    const auto opened = openBase(base(), kPassword);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->RecordList.accounts(u"Параллельно").size(), 2 * kRounds);
}

}  // namespace
