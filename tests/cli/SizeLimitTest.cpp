#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "TempFiles.h"

using vaultrix::test::readFile;

namespace {

// Under a file-size limit the base's new image cannot be written. The terminal
// tool, a real process with the signal at its default as a shell leaves it,
// must say so in its own words and leave the base as it was, not die silently.
TEST(SizeLimit, ASaveBeyondTheFileSizeLimitIsReportedAndTheBaseKept) {
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.dat"));
    QProcess made;
    made.start(QStringLiteral(VAULTRIX_CLI_BINARY),
               {QStringLiteral("new"), base, QStringLiteral("--password-stdin")});
    made.write("pw\n");
    made.closeWriteChannel();
    ASSERT_TRUE(made.waitForFinished(20000));
    ASSERT_EQ(made.exitCode(), 0) << made.readAllStandardError().constData();
    const QByteArray before = readFile(base);
    // No file may grow past the base's size now: the image with one more account is larger.
    const rlim_t limit = rlim_t(before.size());

    QProcess add;
    add.setChildProcessModifier([limit] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
    });
    add.start(QStringLiteral(VAULTRIX_CLI_BINARY),
              {QStringLiteral("add"), base, QStringLiteral("Почта"), QStringLiteral("Яндекс"),
               QStringLiteral("--password-stdin")});
    add.write("pw\nсекрет\n");
    add.closeWriteChannel();
    ASSERT_TRUE(add.waitForFinished(20000));
    EXPECT_EQ(add.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(add.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(add.readAllStandardError())
                    .contains(QStringLiteral("файл превысил допустимый размер")));
    EXPECT_EQ(readFile(base), before);
}

}  // namespace
