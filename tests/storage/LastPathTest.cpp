/*
 * Checks how the last opened base path is kept in an INI file under "Settings/Last Path".
 * writeLastPath encrypts the path under a key and stores it as upper-case hex, and readLastPath
 * reverses that. hasLastPath reports whether a non-empty value exists, and removeLastPath drops
 * it. Each test uses a file whose folder does not exist yet, so writing must create the folder.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "QtPrinters.h"
#include "TempFiles.h"
#include "storage/LastPath.h"

using namespace vaultrix::storage;
using vaultrix::test::unixMode;

namespace {

class LastPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The config folder does not exist yet.
        m_file = m_dir.filePath("config/VX.conf");
    }

    // rawValue and setRawValue go straight through QSettings, so tests can see or plant the stored
    // text without the functions under test.
    QString rawValue() const {
        return QSettings(m_file, QSettings::IniFormat).value("Settings/Last Path").toString();
    }

    void setRawValue(const QString& value) {
        QSettings settings(m_file, QSettings::IniFormat);
        settings.setValue("Settings/Last Path", value);
    }

    QTemporaryDir m_dir;
    QString m_file;
};

TEST_F(LastPathTest, StoresUpperCaseHexOfThePathEncryptedUnderTheKey) {
    // The published RC4 example: key "Key", plaintext "Plaintext".
    ASSERT_TRUE(writeLastPath(m_file, "Plaintext", "Key"));
    // Nine plaintext characters give eighteen hex digits, in upper case.
    EXPECT_EQ(rawValue(), "BBF316E8D940AF0AD3");
    EXPECT_EQ(readLastPath(m_file, "Key"), "Plaintext");
}

TEST_F(LastPathTest, CyrillicPathRoundTripsOneBytePerCharacter) {
    const QString path = "/home/пользователь/Мои базы/пароли №1.dat";
    ASSERT_TRUE(writeLastPath(m_file, path, "TestProgramKy"));
    // Two hex digits per character means each character, the Cyrillic ones and № included, is
    // encrypted as a single byte.
    EXPECT_EQ(rawValue().size(), 2 * path.size());
    EXPECT_EQ(readLastPath(m_file, "TestProgramKy"), path);
}

TEST_F(LastPathTest, ExistsUntilRemoved) {
    EXPECT_FALSE(hasLastPath(m_file));
    EXPECT_EQ(readLastPath(m_file, "Key"), "");
    // Removing when nothing is stored still reports success.
    EXPECT_TRUE(removeLastPath(m_file));

    ASSERT_TRUE(writeLastPath(m_file, "/a/base.dat", "Key"));
    EXPECT_TRUE(hasLastPath(m_file));
    // A second write replaces the first value rather than adding to it.
    ASSERT_TRUE(writeLastPath(m_file, "/b/other.dat", "Key"));
    EXPECT_EQ(readLastPath(m_file, "Key"), "/b/other.dat");

    EXPECT_TRUE(removeLastPath(m_file));
    EXPECT_FALSE(hasLastPath(m_file));
    EXPECT_EQ(readLastPath(m_file, "Key"), "");
}

TEST_F(LastPathTest, ValueThatIsNotWholeHexPairsReadsEmpty) {
    // An odd count of digits, a non-hex digit and a space each make the value unreadable. Such a
    // value still counts as present, but it reads as empty rather than partly decoded.
    for (const QString value : {"BBF316E8D940AF0AD", "BBF316E8D940AF0AZ3", "BB F3"}) {
        setRawValue(value);
        EXPECT_TRUE(hasLastPath(m_file)) << value.toStdString();
        EXPECT_EQ(readLastPath(m_file, "Key"), "") << value.toStdString();
    }
    // An empty stored value counts as no path at all.
    setRawValue("");
    EXPECT_FALSE(hasLastPath(m_file));
}

TEST_F(LastPathTest, SettingsFileIsTheOwnersOnly) {
    ASSERT_TRUE(writeLastPath(m_file, "/a/base.dat", "Key"));
    // After creation and after an overwrite alike, only the owner may read and write the file.
    EXPECT_EQ(unixMode(m_file), 0600);
    ASSERT_TRUE(writeLastPath(m_file, "/b/base.dat", "Key"));
    EXPECT_EQ(unixMode(m_file), 0600);
}

}  // namespace
