/*
 * Checks how opening and saving treat a base whose header lies about its block lengths. Bytes 5 to
 * 9 hold the settings block's length and bytes 10 to 19 the records block's length, each padded
 * with spaces. withLengths rewrites just those fields in a good image from makeBase. A lie that
 * cuts or shifts a block must make openBase fail fatally and leave the folder untouched. A lie
 * that hides bytes after the records must still open, and the next full save must keep the old
 * file in a numbered copy. Later tests check the record splitter and the conversion of an old
 * base.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include "OldBaseFixture.h"
#include "QtPrinters.h"
#include "TempFiles.h"
#include "storage/BaseFileReader.h"
#include "storage/DefaultSettings.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"
#include "storage/RecordsText.h"
#include "storage/SaveNotice.h"
#include "storage/SubFields.h"

using namespace vaultrix::storage;
using vaultrix::test::readFile;
using vaultrix::test::writeFile;

namespace {

// Every cipher code the tests loop over.
const QString kCodes[] = {"rc", "rd", "bf", "ds", "gst", "sj", "tea", "tf"};

// leftJustified pads with spaces up to width and, with its default arguments, does not cut a
// longer number.
QByteArray lengthField(qint64 value, int width) {
    return QByteArray::number(value).leftJustified(width, ' ');
}

// The same image with other numbers in its length fields.
QByteArray withLengths(const QByteArray& image, qint64 s, qint64 r) {
    // Keeps the first five bytes, replaces the five-wide and ten-wide length fields, and takes the
    // rest from byte 20. The image keeps its size as long as each number fits its field.
    return image.left(5) + lengthField(s, 5) + lengthField(r, 10) + image.mid(20);
}

class LyingBaseTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("base.dat")) const {
        return m_dir.filePath(name);
    }

    // A base of a few accounts under `code`, as its bytes.
    QByteArray makeBase(const QString& code) {
        // Five accounts of six values go into section "Почта". m_records holds what was saved so
        // that later reads can be compared with it; each call replaces it.
        AppState state = newBaseState(path(), "pw", code, {});
        for (int i = 0; i < 5; ++i) {
            AccountEntry entry;
            entry.values = {QString("Аккаунт %1").arg(i), "login", "secret", "", "", ""};
            state.RecordList.addAccount("Почта", entry, kDefaultFieldTitles);
        }
        EXPECT_EQ(SaveBase(state).status, SaveStatus::Saved);
        m_records = state.RecordList.records();
        return readFile(path());
    }

    QStringList m_records;
    QTemporaryDir m_dir;
};

TEST_F(LyingBaseTest, ACutOrShiftedRecordsBlockIsRefusedAndNothingIsWritten) {
    for (const QString& code : kCodes) {
        const QByteArray good = makeBase(code);
        // The true lengths are read back from the saved header so the lies can be built from them.
        const qint64 s = good.mid(5, 5).trimmed().toLongLong();
        const qint64 r = good.mid(10, 10).trimmed().toLongLong();
        // Shrinking r alone cuts the records block. Moving s by one and r by one the other way
        // keeps their sum, so the records start one byte off but end where they did.
        const struct {
            const char* name;
            qint64 s, r;
        } lies[] = {
            {"records one byte short", s, r - 1},     {"records a few bytes short", s, r - 3},
            {"records half as long", s, r / 2},       {"split one byte later", s + 1, r - 1},
            {"split one byte earlier", s - 1, r + 1},
        };
        for (const auto& lie : lies) {
            SCOPED_TRACE(code.toStdString() + ": " + lie.name);
            const QByteArray lying = withLengths(good, lie.s, lie.r);
            ASSERT_TRUE(writeFile(path(), lying));
            AppState state;
            const OpenResult result = openBase(state, path(), u"pw");
            // Either the settings no longer read (a shifted settings block) or the records do not.
            EXPECT_TRUE(result.status == OpenStatus::Damaged ||
                        result.status == OpenStatus::UnknownFormat)
                << result.message.toStdString();
            EXPECT_TRUE(result.isFatal());
            // The refused file must be unchanged byte for byte, and no temporary or kept copy may
            // be left beside it.
            EXPECT_EQ(readFile(path()), lying);
            EXPECT_EQ(vaultrix::test::filesLeftIn(m_dir.path()).size(), 1);
        }
        // The damaged-base message is the one a cut records block gives.
        ASSERT_TRUE(writeFile(path(), withLengths(good, s, r - 1)));
        AppState state;
        // A cut records block must give exactly the kDamagedBase text.
        EXPECT_EQ(openBase(state, path(), u"pw").message, kDamagedBase.toString());
    }
}

TEST_F(LyingBaseTest, BytesAfterTheRecordsAreKeptInACopyBeforeTheSaveThatDropsThem) {
    for (const QString& code : kCodes) {
        SCOPED_TRACE(code.toStdString());
        // The folder is emptied for each code so that the kept copy is named ".original" again
        // rather than taking the next number.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        const QByteArray good = makeBase(code);
        const qint64 s = good.mid(5, 5).trimmed().toLongLong();
        // A records length of 0 hides the whole block: the base reads as empty.
        const QByteArray lying = withLengths(good, s, 0);
        ASSERT_TRUE(writeFile(path(), lying));

        AppState state;
        ASSERT_TRUE(openBase(state, path(), u"pw").ok());
        EXPECT_TRUE(state.RecordList.isEmpty());
        // The hidden records block is counted as bytes after the records.
        EXPECT_GT(state.BytesAfterRecords, 0);
        state.RecordList.addSection("Новый");
        state.BaseChanged = true;
        const SaveResult saved = SaveBase(state);
        ASSERT_EQ(saved.status, SaveStatus::Saved);
        // The full save first keeps the file as it was, under the base name plus ".original".
        EXPECT_EQ(saved.keptCopy, path() + ".original");
        EXPECT_EQ(readFile(saved.keptCopy), lying);
        EXPECT_TRUE(saveNotice(saved).contains("base.dat.original"));

        // Put right, the copy gives every record back.
        ASSERT_TRUE(writeFile(path("repaired.dat"), good));
        AppState repaired;
        ASSERT_TRUE(openBase(repaired, path("repaired.dat"), u"pw").ok());
        EXPECT_EQ(repaired.RecordList.records(), m_records);

        // The next save has nothing more to keep, and a second lie never overwrites the first copy.
        state.BaseChanged = true;
        // After that save the file has no hidden bytes, so saving again keeps no copy.
        EXPECT_TRUE(SaveBase(state).keptCopy.isEmpty());
        ASSERT_TRUE(writeFile(path(), lying));
        AppState again;
        ASSERT_TRUE(openBase(again, path(), u"pw").ok());
        again.BaseChanged = true;
        // With ".original" taken, the new copy goes to ".original.2", and ".original" keeps the
        // first lying image.
        EXPECT_EQ(SaveBase(again).keptCopy, path() + ".original.2");
        EXPECT_EQ(readFile(path() + ".original"), lying);
    }
}

TEST_F(LyingBaseTest, ASettingsOnlySaveKeepsTheBytesAndNeedsNoCopy) {
    const QByteArray good = makeBase("bf");
    ASSERT_TRUE(writeFile(path(), good + "tail"));
    AppState state;
    ASSERT_TRUE(openBase(state, path(), u"pw").ok());
    // The four bytes of "tail".
    EXPECT_EQ(state.BytesAfterRecords, 4);
    state.BaseChanged = true;
    // The true argument asks for a settings-only save, which leaves the records block and the
    // bytes after it in place, so no copy is needed.
    const SaveResult saved = SaveBase(state, true);
    ASSERT_EQ(saved.status, SaveStatus::Saved);
    EXPECT_TRUE(saved.keptCopy.isEmpty());
    EXPECT_TRUE(readFile(path()).endsWith("tail"));
}

TEST(WholeRecords, EveryRecordNeedsItsTwelveFieldSeparators) {
    // "\x01" and "Account" are separate literals because hex escapes are greedy: in "\x01Account"
    // the digits A and c would join the escape. The record has 13 fields and 12 code-1 separators.
    const std::string record =
        "Section\x01"
        "Account" +
        std::string(11, '\x01');
    std::string spread = "Section";
    // Twelve fields of 401 to 412 'y' characters each, so neighbouring separators lie more than
    // 400 bytes apart.
    for (int field = 1; field < 13; ++field) spread += '\x01' + std::string(400 + field, 'y');
    const struct {
        const char* name;
        std::string plain;
        bool whole;
    } cases[] = {
        {"no records", "", true},
        {"one record", record, true},
        {"two records", record + "\x03" + record, true},
        {"a field holding code 1 shifts but keeps the record", record + "\x01", true},
        {"an empty record between", record + "\x03\x03" + record, true},
        {"last record cut", record + "\x03" + record.substr(0, record.size() - 1), false},
        {"garbage", "\x7f\x12\x88 no separators", false},
        {"a long record, its separators far in", std::string(5000, 'x') + record, true},
        {"a long record a separator short",
         std::string(5000, 'x') + record.substr(0, record.size() - 1), false},
        {"long fields between the separators", spread, true},
    };
    // Hands the splitter all the bytes at once. utf16le marks the bytes as two-byte little-endian
    // units.
    const auto whole = [](const std::string& plain, bool utf16le) {
        return recordsFromPlainBytes(plain, utf16le);
    };
    // Handed over in pieces of any whole number of units, the bytes make the same records.
    const auto inPieces = [](const std::string& plain, bool utf16le, std::size_t size) {
        // The maker is told the total size up front. A false return from take ends the feeding
        // with no records, and finish gives the records or nothing.
        RecordsMaker maker(utf16le, plain.size());
        for (std::size_t at = 0; at < plain.size(); at += size)
            if (!maker.take(std::string_view(plain).substr(at, size)))
                return std::optional<QStringList>();
        return maker.finish();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string utf16;
        // Following each byte with a zero gives the UTF-16LE form of the same text.
        for (char ch : c.plain) utf16 += std::string{ch, '\0'};
        for (const bool utf16le : {false, true}) {
            const std::string& plain = utf16le ? utf16 : c.plain;
            const auto records = whole(plain, utf16le);
            EXPECT_EQ(records.has_value(), c.whole) << utf16le;
            // Piece sizes 2, 6 and 4096 are whole numbers of two-byte units, so no split ever cuts
            // a UTF-16 unit.
            for (const std::size_t size : {2, 6, 4096})
                EXPECT_EQ(inPieces(plain, utf16le, size), records) << utf16le << " " << size;
        }
        // Pieces of one byte are tried only on single-byte text, where every byte is a whole unit.
        EXPECT_EQ(inPieces(c.plain, false, 1), whole(c.plain, false));
    }
    // The explicit length keeps the embedded zero. Three bytes are not a whole number of two-byte
    // units, so no records come back.
    EXPECT_FALSE(whole(std::string("\x01\0\x01", 3), true));  // odd length
}

TEST(OldBaseConversion, ARecordWhoseSectionIsATabIsKept) {
    QTemporaryDir dir;
    vaultrix::test::OldBase base;
    // Each record has 13 fields. This one's section is a tab, and the next one's section is three
    // spaces.
    const QStringList tab = {"\t", "Аккаунт", "", "", "", "", "", "", "", "", "", "", ""};
    const QStringList spaces = {"   ", "Пусто", "", "", "", "", "", "", "", "", "", "", ""};
    base.records = {tab, spaces};
    const QString file = dir.filePath("old.dat");
    ASSERT_TRUE(writeFile(file, vaultrix::test::makeOldBase(base)));
    AppState state;
    // The old base opens with an empty password.
    ASSERT_TRUE(openBase(state, file, u"").ok());
    // Only the tab record survives the conversion, joined with kFieldSeparator; the record whose
    // section is only spaces is dropped.
    EXPECT_EQ(state.RecordList.records(), QStringList{tab.join(kFieldSeparator)});
}

}  // namespace
