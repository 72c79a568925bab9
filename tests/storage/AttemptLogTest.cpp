/*
 * Tests of the wrong-password log. Each entry records the date and time in the system locale's
 * short formats and one asterisk per typed character. Entries are joined by CRLF, and the file is
 * stored in code page 1251, RC4-encrypted under ProgramKey. The file's name is the CharCodeSum of
 * the base path plus ".dat", so reading, checking and deleting find the log from the state alone.
 * WriteAttemptLog makes the folder when needed and keeps both folder and file to the owner.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "TempFiles.h"
#include "crypto/RC4.h"
#include "storage/AttemptLog.h"
#include "storage/TextCodec.h"

using namespace vaultrix::storage;
using vaultrix::test::readFile;
using vaultrix::test::unixMode;
using vaultrix::test::writeFile;

namespace {

// CharCodeSum returns the byte sum as decimal text; in the last case, 4000 × 0xFF = 1020000, well
// beyond 16 bits.
TEST(CharCodeSum, AddsTheCodePage1251ByteValues) {
    const struct {
        QString text;
        QString sum;
    } cases[] = {
        {"", "0"},
        {"AB", "131"},  // 0x41 + 0x42
        {"яЯ", "478"},  // 0xFF + 0xDF: Cyrillic counts by its single byte, not UTF-8
        {"€", "136"},   // 0x88
        {"中", "63"},   // not in the code page: counted as "?"
        {QString(4000, QChar(u'я')), "1020000"},  // no wrap at any small width
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharCodeSum(c.text), c.sum) << c.text.left(8).toStdString();
}

class AttemptLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Not there yet: the first entry creates it.
        m_folder = m_dir.filePath("share/vaultrix");
        // A Cyrillic path makes the file name depend on code-page byte values.
        m_state.BasePath = "/home/user/Базы/base.dat";
        m_state.ProgramKey = "TestProgramKy";
    }

    static QString entry(const QDateTime& time, const QString& password) {
        // Rebuilds an entry in the format the log is expected to use: system-locale short date and
        // time, and asterisks for the password's length.
        const QLocale locale = QLocale::system();
        return "Дата: " + locale.toString(time.date(), QLocale::ShortFormat) +
               "   Время: " + locale.toString(time.time(), QLocale::ShortFormat) +
               "   Пароль: " + QString(password.size(), '*');
    }

    bool logWrongPassword(const QString& typed, const QDateTime& time) {
        // The typed password reaches the log through MasterPassword, which WriteAttemptLog reads.
        m_state.MasterPassword = typed;
        return WriteAttemptLog(m_state, m_folder, time);
    }

    QTemporaryDir m_dir;
    QString m_folder;
    AppState m_state;
};

TEST_F(AttemptLogTest, TwoEntriesAreJoinedByCrLfAndStoredEncryptedUnderProgramKey) {
    const QDateTime first(QDate(2024, 3, 5), QTime(9, 5, 7));
    const QDateTime second(QDate(2024, 3, 6), QTime(23, 59, 1));
    ASSERT_TRUE(logWrongPassword("пароль1", first));
    ASSERT_TRUE(logWrongPassword("guess", second));

    const QString expected = entry(first, "пароль1") + "\r\n" + entry(second, "guess");
    EXPECT_EQ(ReadAttemptLog(m_state, m_folder), expected);

    const QByteArray stored = readFile(attemptLogPath(m_state, m_folder));
    const QByteArray plain = toCp1251(expected);
    EXPECT_FALSE(stored.contains("guess"));
    EXPECT_FALSE(ReadAttemptLog(m_state, m_folder).contains("guess"));  // only its length is kept
    // Decrypting the raw file with RC4 under the program key gives exactly the code-page 1251
    // text.
    const std::string decrypted = vaultrix::crypto::RC4Crypt(
        std::string_view(stored.constData(), stored.size()), "TestProgramKy");
    EXPECT_EQ(QByteArray::fromStdString(decrypted), plain);
}

TEST_F(AttemptLogTest, FileIsNamedByCharCodeSumSoPathsWithTheSameSumShareIt) {
    AppState other = m_state;
    // "ab" and "ba" have equal sums because addition ignores order, so both bases share one log.
    m_state.BasePath = "/data/ab.dat";
    other.BasePath = "/data/ba.dat";
    EXPECT_EQ(attemptLogPath(m_state, m_folder),
              QDir(m_folder).filePath(CharCodeSum("/data/ab.dat") + ".dat"));
    EXPECT_EQ(attemptLogPath(m_state, m_folder), attemptLogPath(other, m_folder));

    const QDateTime time(QDate(2024, 3, 5), QTime(10, 0));
    ASSERT_TRUE(logWrongPassword("typed", time));
    EXPECT_EQ(ReadAttemptLog(other, m_folder), entry(time, "typed"));

    // The extra 'c' changes the sum, so this base's log is a different, absent file.
    other.BasePath = "/data/abc.dat";
    EXPECT_FALSE(attemptLogExists(other, m_folder));
    EXPECT_EQ(ReadAttemptLog(other, m_folder), "");
}

TEST_F(AttemptLogTest, LogAndItsFolderAreTheOwnersOnly) {
    ASSERT_TRUE(logWrongPassword("x", QDateTime(QDate(2024, 3, 5), QTime(10, 0))));
    EXPECT_EQ(unixMode(m_folder), 0700);
    EXPECT_EQ(unixMode(attemptLogPath(m_state, m_folder)), 0600);
    // Only the log itself: no temporary file is left next to it.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(AttemptLogTest, MissingOrEmptyLogReadsEmptyAndDeletingRemovesIt) {
    EXPECT_FALSE(attemptLogExists(m_state, m_folder));
    EXPECT_EQ(ReadAttemptLog(m_state, m_folder), "");
    // Deleting a log that does not exist counts as success.
    EXPECT_TRUE(deleteAttemptLog(m_state, m_folder));

    ASSERT_TRUE(QDir().mkpath(m_folder));
    // An empty file counts as existing but reads as empty text.
    ASSERT_TRUE(writeFile(attemptLogPath(m_state, m_folder), ""));
    EXPECT_TRUE(attemptLogExists(m_state, m_folder));
    EXPECT_EQ(ReadAttemptLog(m_state, m_folder), "");

    // An empty log gets no leading line break.
    const QDateTime time(QDate(2024, 3, 5), QTime(10, 0));
    ASSERT_TRUE(logWrongPassword("typed", time));
    EXPECT_EQ(ReadAttemptLog(m_state, m_folder), entry(time, "typed"));

    EXPECT_TRUE(deleteAttemptLog(m_state, m_folder));
    EXPECT_FALSE(attemptLogExists(m_state, m_folder));
}

TEST_F(AttemptLogTest, UnwritableFolderFailsQuietly) {
    const QString file = m_dir.filePath("a file");
    ASSERT_TRUE(writeFile(file, "not a folder"));
    m_state.MasterPassword = u"typed";
    EXPECT_FALSE(WriteAttemptLog(m_state, file, QDateTime::currentDateTime()));
    // The failed write leaves the file in the folder's place untouched.
    EXPECT_EQ(readFile(file), "not a folder");
}

}  // namespace
