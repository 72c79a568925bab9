#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "TempFiles.h"
#include "generator/PasswordList.h"
#include "storage/TextCodec.h"

using namespace vaultrix::generator;

namespace {

const QDateTime kWhen(QDate(2024, 3, 9), QTime(7, 5));

// Hands out the given passwords in turn.
std::function<QString()> passwords(const QStringList& list) {
    return [list, next = qsizetype(0)]() mutable { return list.value(next++); };
}

QByteArray expectedList(int count, const QStringList& lines) {
    const QLocale locale = QLocale::system();
    const QString text = QString(
                             "Список из %1 паролей, сгенерированных программой \"Vaultrix\"\r\n"
                             "************************%2****%3************************\r\n"
                             "\r\n")
                             .arg(count)
                             .arg(locale.toString(kWhen.date(), QLocale::ShortFormat),
                                  locale.toString(kWhen.time(), QLocale::ShortFormat)) +
                         lines.join("\r\n") + "\r\n";
    return vaultrix::storage::toCp1251(text);
}

TEST(PasswordList, HeaderThenOnePasswordPerLineInWindows1251) {
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    const QStringList list = {"Пароль1", "p2", "ё3"};
    ASSERT_TRUE(writePasswordList(buffer, 3, kWhen, passwords(list)));
    EXPECT_EQ(buffer.data(), expectedList(3, list));
    // "Список" as windows-1251 bytes, so the file is not UTF-8 by mistake.
    EXPECT_TRUE(buffer.data().startsWith("\xD1\xEF\xE8\xF1\xEE\xEA"));
}

TEST(PasswordList, AListOfAHundredHas103Lines) {
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writePasswordList(buffer, 100, kWhen, [] { return QString("abc"); }));
    const QList<QByteArray> lines = buffer.data().split('\n');
    // No page of the program's is named; the last line ends with CR LF too.
    ASSERT_EQ(lines.size(), 104);
    EXPECT_TRUE(lines.last().isEmpty());
    for (qsizetype i = 0; i < 103; ++i) EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    EXPECT_EQ(lines[2], QByteArray("\r"));
    EXPECT_EQ(lines[3], QByteArray("abc\r"));
}

TEST(PasswordList, AFileIsCreatedForItsOwnerOrReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath("PassList.txt");
    EXPECT_EQ(writePasswordList(path, 1, kWhen, passwords({"новый"})), std::nullopt);
    EXPECT_EQ(vaultrix::test::unixMode(path), 0600);

    ASSERT_TRUE(vaultrix::test::writeFile(path, QByteArray(4000, 'x')));
    EXPECT_EQ(writePasswordList(path, 2, kWhen, passwords({"a1", "b2"})), std::nullopt);
    EXPECT_EQ(vaultrix::test::readFile(path), expectedList(2, {"a1", "b2"}));
}

TEST(PasswordList, AFileThatCannotBeWrittenIsReportedWithItsPath) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/PassList.txt");
    const std::optional<UserMessage> error = writePasswordList(path, 1, kWhen, passwords({"a"}));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->text, "Ошибка доступа к " + path);
    EXPECT_EQ(error->title, QString("Генерация в файл"));
    EXPECT_EQ(error->icon, MessageIcon::Error);
}

// Takes a fixed number of bytes, then refuses.
class ShortDevice final : public QBuffer {
public:
    explicit ShortDevice(qint64 room) : m_room(room) {}

protected:
    qint64 writeData(const char* data, qint64 size) override {
        if (size > m_room) return -1;
        m_room -= size;
        return QBuffer::writeData(data, size);
    }

private:
    qint64 m_room;
};

TEST(PasswordList, AFailedWriteStopsTheListAndKeepsTheLinesBeforeIt) {
    const QByteArray whole = expectedList(3, {"one", "two", "three"});
    const qint64 room = whole.size() - 7;  // "three\r\n" does not fit
    ShortDevice device(room);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    int asked = 0;
    const QStringList list = {"one", "two", "three"};
    EXPECT_FALSE(writePasswordList(device, 3, kWhen, [&] { return list.value(asked++); }));
    EXPECT_EQ(device.data(), whole.left(room));
    EXPECT_EQ(asked, 3);
}

}  // namespace
