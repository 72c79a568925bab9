#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "QtPrinters.h"
#include "crypto/Kode.h"
#include "storage/SealedRecords.h"
#include "storage/TextCodec.h"

using namespace vaultrix::storage;
using vaultrix::crypto::CipherContext;

namespace {

const QChar kCode1(1);
const QChar kCode3(3);

// Records that a piecewise writer can get wrong: more than a few pieces in all, one record
// longer than a piece, surrogate pairs just where a slice of a long record ends, characters the
// code page lacks, Cyrillic, and an empty record between two others.
QStringList awkwardRecords() {
    QStringList records;
    for (int i = 0; i < 4000; ++i)
        records << QStringList{QStringLiteral("Раздел %1").arg(i / 100),
                               QStringLiteral("Аккаунт %1").arg(i),
                               QStringLiteral("пароль € ✓ %1").arg(i)}
                       .join(kCode1);
    QString paired(300000, u'ж');
    for (const int at : {16383, 16384, 32767, 32768 + 16383})
        paired.replace(at, 2, QString::fromUtf8("\xF0\x9F\x94\x91"));
    records.insert(1000, paired);
    records.insert(2000, QString());
    return records;
}

std::optional<SealedWrite> sealInto(std::string& out, const QStringList& records,
                                    const CipherContext& context) {
    return writeSealedRecords(records, context, [&](std::string_view piece) {
        out.append(piece);
        return 0;
    });
}

}  // namespace

TEST(SealedRecords, PiecesMakeTheBlockTheWholeTextEncryptsTo) {
    const QStringList records = awkwardRecords();
    const QString joined = records.join(kCode3);
    for (const std::u16string_view code : {u"rc", u"bf", u"rd"}) {
        SCOPED_TRACE(fromUtf16(code));
        const CipherContext context{u"пароль", code, false, {}};
        std::string written;
        const auto sealed = sealInto(written, records, context);
        ASSERT_TRUE(sealed.has_value());
        EXPECT_EQ(sealed->error, 0);
        EXPECT_EQ(sealed->length, qint64(written.size()));
        const auto whole = vaultrix::crypto::EncryptText(utf16View(joined), context).value();
        // RC4 has no random frame: the very bytes. The block ciphers' frames start at random,
        // so what they give back is compared.
        if (code == u"rc") {
            EXPECT_TRUE(written == whole);
        }
        EXPECT_TRUE(vaultrix::crypto::DecryptText(written, context) ==
                    vaultrix::crypto::DecryptText(whole, context));
    }
}

TEST(SealedRecords, AFailedWriteStopsTheBlockAndSaysWhy) {
    const QStringList records = awkwardRecords();
    // RC4 fails after a piece went out; a block cipher's block is one piece.
    const struct {
        std::u16string_view code;
        int failingCall;
    } cases[] = {{u"rc", 2}, {u"tf", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fromUtf16(c.code));
        int calls = 0;
        qint64 accepted = 0;
        const auto sealed =
            writeSealedRecords(records, {u"pw", c.code, false, {}}, [&](std::string_view piece) {
                if (++calls == c.failingCall) return ENOSPC;
                accepted += qint64(piece.size());
                return 0;
            });
        ASSERT_TRUE(sealed.has_value());
        EXPECT_EQ(sealed->error, ENOSPC);
        EXPECT_EQ(sealed->length, accepted);
        EXPECT_EQ(calls, c.failingCall) << "nothing is handed on after a failure";
    }
}

TEST(SealedRecords, TheLegacySchemeAndUnknownCodesWriteNothing) {
    const QStringList records{QStringLiteral("a")};
    const struct {
        const char* name;
        CipherContext context;
    } cases[] = {{"legacy", {u"pw", u"rc", true, {}}}, {"unknown", {u"pw", u"xx", false, {}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool called = false;
        EXPECT_FALSE(writeSealedRecords(records, c.context, [&](std::string_view) {
                         called = true;
                         return 0;
                     }).has_value());
        EXPECT_FALSE(called);
    }
}
