#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

#include "OldBaseFixture.h"
#include "storage/NewBase.h"

// The type of base files as the desktop tells it, by their first bytes: the rules we install,
// compiled by update-mime-database as the system compiles them, and read back through Qt's MIME
// database, which follows the same rules as file managers.
namespace {

const QString kBaseType = QStringLiteral("application/x-vaultrix-base");

class MimeTypeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_data = new QTemporaryDir;
        const QString packages = s_data->filePath("mime/packages");
        ASSERT_TRUE(QDir().mkpath(packages));
        ASSERT_TRUE(QFile::copy(VAULTRIX_MIME_XML, packages + "/vaultrix.xml"));
        QProcess update;
        update.start("update-mime-database", {s_data->filePath("mime")});
        ASSERT_TRUE(update.waitForFinished(60000));
        ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
        // Only these rules: none of the machine's, nor the user's.
        qputenv("XDG_DATA_DIRS", s_data->path().toUtf8());
        qputenv("XDG_DATA_HOME", s_data->filePath("user").toUtf8());
    }
    static void TearDownTestSuite() {
        delete s_data;
        s_data = nullptr;
    }

    QString put(const QString& name, const QByteArray& bytes) {
        const QString path = m_files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static inline QTemporaryDir* s_data = nullptr;
    QTemporaryDir m_files;
};

TEST_F(MimeTypeTest, BasesAreKnownByTheirFirstBytesAndOtherDatFilesAreNot) {
    const QString created = m_files.filePath("created.dat");
    ASSERT_TRUE(vaultrix::storage::createBase(created, "pw", "tf", {}).ok());
    vaultrix::test::OldBase old;
    old.records = {{"Почта", "Яндекс", "ivan", "p", "", "", "", "", "", "", "", "", ""}};

    const struct {
        const char* name;
        QString path;
        bool base;
    } cases[] = {
        {"a new base", created, true},
        {"a base without records", put("empty.dat", "VX276449  0         " + QByteArray(449, 'x')),
         true},
        {"a base of a later version",
         put("later.dat", "VX310123  45        " + QByteArray(168, 'x')), true},
        {"an old-format base", put("old.dat", vaultrix::test::makeOldBase(old)), true},
        {"other binary data", put("game.dat", QByteArray("\x00\x01\x02\x03 data", 10)), false},
        {"text that starts with VX", put("notes.dat", "VX is the name of a nerve agent.\n"), false},
        {"VX without the version digits", put("vx.dat", "VX    1234      12345     "), false},
        {"text that starts with VX and digits", put("stock.dat", "VX27612345 units in stock\n"),
         false},
        {"text with digits past both length fields",
         put("serial.dat", "VX2761234567890 and the rest of a serial number\n"), false},
        {"a header whose lengths are blank", put("blank.dat", "VX276     0         "), false},
        {"an empty file", put("none.dat", ""), false},
    };
    const QMimeDatabase mime;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mime.mimeTypeForFile(c.path).name() == kBaseType, c.base)
            << mime.mimeTypeForFile(c.path).name().toStdString();
    }
}

}  // namespace
