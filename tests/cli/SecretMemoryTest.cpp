#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "MemoryMaps.h"
#include "ScriptedConsole.h"

// The real terminal tool, stopped at the read of an account's password with the base open: where
// its master password lies, with and without room for locked memory.
namespace {

using vaultrix::test::cli;
using vaultrix::test::Mapping;

const QString kMaster = QStringLiteral("мастер-пароль 4711");

std::string utf16Bytes(const QString& text) {
    return std::string(reinterpret_cast<const char*>(text.utf16()), std::size_t(text.size()) * 2);
}

// The mappings that hold the master password as the state keeps it, once the base is open.
std::vector<Mapping> passwordHolders(qint64 pid) {
    const std::string pidText = std::to_string(pid);
    QDeadlineTimer deadline(20000);
    std::vector<Mapping> holders;
    while (!deadline.hasExpired()) {
        holders = vaultrix::test::mappingsHolding(pidText, utf16Bytes(kMaster));
        for (const Mapping& m : holders)
            if (m.leftOutOfDumps) return holders;
    }
    return holders;
}

TEST(SecretMemory, TheTerminalToolKeepsTheMasterPasswordLockedOrAtLeastOutOfCoreFiles) {
    for (const bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "ulimit -l 0" : "no limit");
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("base.dat"));
        ASSERT_EQ(cli({"new", base, "--alg", "bf", "--password-stdin"}, {kMaster}).status, 0);

        QProcess add;
        if (limited) add.setChildProcessModifier([] { vaultrix::test::forbidLockedMemory(); });
        add.start(QStringLiteral(VAULTRIX_CLI_BINARY),
                  {QStringLiteral("add"), base, QStringLiteral("Почта"), QStringLiteral("Яндекс"),
                   QStringLiteral("--password-stdin")});
        ASSERT_TRUE(add.waitForStarted(5000));
        add.write(kMaster.toUtf8() + '\n');
        ASSERT_TRUE(add.waitForBytesWritten(5000));

        const std::vector<Mapping> holders = passwordHolders(add.processId());
        bool inSecretMemory = false;
        for (const Mapping& m : holders) {
            if (!m.leftOutOfDumps) continue;
            inSecretMemory = true;
            EXPECT_EQ(m.locked, !limited);
        }
        EXPECT_TRUE(inSecretMemory);

        add.write(QStringLiteral("секрет аккаунта\n").toUtf8());
        add.closeWriteChannel();
        ASSERT_TRUE(add.waitForFinished(20000));
        EXPECT_EQ(add.exitCode(), 0) << add.readAllStandardError().constData();
        EXPECT_EQ(cli({"ls", base, "Почта", "--password-stdin"}, {kMaster}).out, "Яндекс\n");
    }
}

}  // namespace
