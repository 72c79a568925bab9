#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "QtPrinters.h"
#include "TempFiles.h"
#include "generator/BreachedList.h"

namespace {

using vaultrix::generator::BreachedList;

QByteArray sha1(const QString& password) {
    return QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
}

// A list of `count` passwords "pw0", "pw1"… seen 1, 2… times, sorted by hash, with the line ends
// the published lists use.
QByteArray listOf(int count, const QByteArray& lineEnd = "\r\n") {
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines.append(sha1(QStringLiteral("pw%1").arg(i)) + ':' + QByteArray::number(i + 1));
    std::sort(lines.begin(), lines.end());
    return lines.join(lineEnd) + lineEnd;
}

class BreachedListTest : public ::testing::Test {
protected:
    std::unique_ptr<BreachedList> open(const QByteArray& contents) {
        const QString path = m_dir.filePath(QString::number(m_files++));
        EXPECT_TRUE(vaultrix::test::writeFile(path, contents));
        auto list = std::make_unique<BreachedList>();
        EXPECT_TRUE(list->open(path));
        return list;
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

// Every entry of lists large enough for many seeks is found, the first and last lines included,
// and passwords between entries are not.
TEST_F(BreachedListTest, EveryEntryIsFoundByItsCountAndNothingElse) {
    for (const int count : {1, 2, 3, 5000}) {
        for (const QByteArray lineEnd : {QByteArray("\r\n"), QByteArray("\n")}) {
            SCOPED_TRACE(count);
            const auto list = open(listOf(count, lineEnd));
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(list->timesSeen(QStringLiteral("pw%1").arg(i)), i + 1) << i;
            for (const QString other : {"pw-1", "другой", "", "pw5000x"})
                EXPECT_EQ(list->timesSeen(other), std::nullopt) << other.toStdString();
        }
    }
}

TEST_F(BreachedListTest, AnEmptyOrLastLineWithoutEndStillWorks) {
    EXPECT_EQ(open("")->timesSeen("pw0"), std::nullopt);
    EXPECT_EQ(open(sha1("pw0") + ":7")->timesSeen("pw0"), 7);
}

TEST_F(BreachedListTest, AMissingFileIsReported) {
    BreachedList list;
    EXPECT_FALSE(list.open(m_dir.filePath("none.txt")));
    EXPECT_FALSE(list.errorString().isEmpty());
}

}  // namespace
