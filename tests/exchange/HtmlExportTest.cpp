#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ExportFixture.h"
#include "crypto/RC4.h"
#include "exchange/ExportProcedure.h"
#include "exchange/HtmlExport.h"
#include "exchange/HtmlHeads.h"
#include "exchange/PageCrypt.h"
#include "storage/ProductInfo.h"
#include "storage/TextCodec.h"

using namespace vaultrix;
using test::exportRecord;
using test::kDefaultTitles;

namespace {

const QString kPassword = QStringLiteral("Мой пароль");

// What the page's script does with a stored value: Base64, then RC4 under the password.
QString decrypted(const QString& encoded, const QString& password) {
    const std::string cipher = QByteArray::fromBase64(encoded.toLatin1()).toStdString();
    const std::string plain = crypto::RC4Crypt(cipher, storage::toCp1251(password).toStdString());
    return storage::fromCp1251(std::string_view(plain));
}

struct EncryptedPage {
    QStringList names, accounts;  // decrypted, per section
    qint64 checkNumber = -1;
    int sectionCount = -1;
    QString pageKey;  // decrypted
};

EncryptedPage readEncrypted(const QByteArray& page, const QString& password) {
    const QString text = storage::fromCp1251(page);
    EncryptedPage read;
    static const QRegularExpression section(
        "<a href='javascript:treeExpand\\(t(\\d+)\\)'><div id='r\\1' title=\"([^\"]*)\"></div></a>"
        "</TABLE><div id='t\\1' title=\"([^\"]*)\" style='display:none'></div>");
    for (const auto& match : section.globalMatch(text)) {
        EXPECT_EQ(match.captured(1).toInt(), read.names.size());
        read.names.append(decrypted(match.captured(2), password));
        read.accounts.append(decrypted(match.captured(3), password));
    }
    static const QRegularExpression tail("return c==(\\d+);}r=(\\d+);p='([^']*)';</script>");
    const auto match = tail.match(text);
    if (match.hasMatch()) {
        read.checkNumber = match.captured(1).toLongLong();
        read.sectionCount = match.captured(2).toInt();
        read.pageKey = decrypted(match.captured(3), password);
    }
    return read;
}

TEST(HtmlExport, PageIsEncryptedOnlyUnderAPasswordOfTheBasesOwn) {
    const std::pair<QString, bool> cases[] = {
        {"", false},    {"   ", false}, {"Kiwo", false},    {"  Kiwo ", false},
        {"kiwo", true}, {"x", true},    {" пароль ", true},
    };
    for (const auto& [password, encrypted] : cases)
        EXPECT_EQ(exchange::htmlPageIsEncrypted(password), encrypted) << password.toStdString();
}

TEST(HtmlExport, PlainPageIsTheHeadLineAndTheBodyLine) {
    const QStringList records = {
        exportRecord("Почта", {"Яндекс", "ivan", "", "ya.ru", "", "раз\r\nдва"}, {"", "Имя"}),
        exportRecord("Банк"),
        exportRecord("Почта", {"Пусто"}),
    };
    const QByteArray page = exchange::htmlPlainPage(storage::RecordList(records), kDefaultTitles);
    const QByteArray head = exchange::plainPageHead();
    ASSERT_TRUE(page.startsWith(head + "\r\n"));
    EXPECT_EQ(storage::fromCp1251(page.mid(head.size() + 2)),
              "<TABLE WIDTH=100%><TD CLASS=pt><a href=javascript:treeExpand(t0)>Банк</a></TABLE>"
              "<TABLE id='t0' style='display:none'>"
              "<TR><TD CLASS=dt COLSPAN=2></TR>"
              "</TABLE>"
              "<TABLE WIDTH=100%><TD CLASS=pt><a href=javascript:treeExpand(t1)>Почта</a></TABLE>"
              "<TABLE id='t1' style='display:none'>"
              "<TR><TD CLASS=dt COLSPAN=2>Яндекс"
              "<TR><TD>Имя<TD><input type=text size=60 value='ivan'>"
              "<TR><TD>Web<TD><input type=text size=60 value='ya.ru'>"
              "<TR><TD>Комментарий<TD><textarea rows=5 cols=46 readonly wrap=off>раз\r\nдва"
              "</textarea></TR>"
              "<TR><TD CLASS=dt COLSPAN=2>Пусто</TR>"
              "</TABLE>"
              "</TABLE></TD></TR></BODY></HTML>\r\n");
    // The program has no page of its own: its name leads nowhere.
    EXPECT_TRUE(head.contains(storage::toCp1251(
        QStringLiteral("Документ создан программой <b>&laquo;Vaultrix&raquo;</b>"))));
    EXPECT_FALSE(head.contains("<a href"));
}

TEST(HtmlExport, RecordTextsCannotAddMarkupToThePage) {
    const QString attack =
        QStringLiteral("x' onfocus='alert(1)'><script>alert(\"2\")</script>&amp;");
    const QByteArray page = exchange::htmlPlainPage(
        storage::RecordList({exportRecord(attack, {attack, attack, "", "", "", attack})}),
        kDefaultTitles);
    const QString escaped = QStringLiteral(
        "x&#39; onfocus=&#39;alert(1)&#39;&gt;&lt;script&gt;alert(&quot;2&quot;)&lt;/script&gt;"
        "&amp;amp;");
    const QString body = storage::fromCp1251(page.mid(exchange::plainPageHead().size()));
    EXPECT_FALSE(body.contains("<script")) << body.toStdString();
    EXPECT_EQ(body.count(escaped), 4);
}

TEST(HtmlExport, EmbeddedFilesAreLeftOutOfBothPages) {
    const QStringList records = {
        exportRecord("S", {"embedded", "", "", "", "", "file: a.txt\r\nQUJD"}),
        exportRecord("S", {"capital", "", "", "", "", "File: shown"}),
    };
    const QByteArray plain = exchange::htmlPlainPage(storage::RecordList(records), kDefaultTitles);
    EXPECT_FALSE(plain.contains("QUJD"));
    EXPECT_TRUE(plain.contains("readonly wrap=off>File: shown</textarea>"));

    const EncryptedPage read =
        readEncrypted(exchange::htmlEncryptedPage(storage::RecordList(records), kDefaultTitles,
                                                  kPassword, exchange::makePageKey()),
                      kPassword);
    ASSERT_EQ(read.accounts.size(), 1);
    EXPECT_EQ(read.accounts[0],
              "embedded</TR><TR><TD CLASS=dt COLSPAN=2>"
              "capital<TR><TD>Комментарий<TD><textarea rows=5 cols=46 readonly wrap=off>"
              "File: shown</textarea></TR><TR><TD CLASS=dt COLSPAN=2>");
}

TEST(HtmlExport, EncryptedPageHoldsNamesAccountsAndTheCheckedKeyEncrypted) {
    const QStringList records = {
        exportRecord("Почта", {"Яндекс", "ivan", "секрет", "", "", "раз\r\nдва"}),
        exportRecord("A & <B>"),
        exportRecord("Почта", {"Gmail"}),
    };
    const QString key = exchange::makePageKey();
    const QByteArray page =
        exchange::htmlEncryptedPage(storage::RecordList(records), kDefaultTitles, kPassword, key);

    const QByteArray head = exchange::encryptedPageHead();
    ASSERT_TRUE(page.startsWith(head));
    EXPECT_TRUE(page.endsWith("';</script></body></html>\r\n"));
    EXPECT_EQ(page.count("\r\n"), 1) << "the page is one line";
    for (const char* secret : {"ivan", "Gmail", "\xF1\xE5\xEA\xF0\xE5\xF2" /* секрет */})
        EXPECT_FALSE(page.mid(head.size()).contains(secret)) << secret;
    EXPECT_FALSE(storage::fromCp1251(page).contains(key));

    const EncryptedPage read = readEncrypted(page, kPassword);
    EXPECT_EQ(read.names, QStringList({"A &amp; &lt;B&gt;", "Почта"}));
    EXPECT_EQ(read.accounts,
              QStringList({
                  "</TR><TR><TD CLASS=dt COLSPAN=2>",
                  "Яндекс<TR><TD>Логин<TD><input type=text size=60 value='ivan'>"
                  "<TR><TD>Пароль<TD><input type=text size=60 value='секрет'>"
                  "<TR><TD>Комментарий<TD><textarea rows=5 cols=46 readonly wrap=off>раз\r\nдва"
                  "</textarea></TR><TR><TD CLASS=dt COLSPAN=2>"
                  "Gmail</TR><TR><TD CLASS=dt COLSPAN=2>",
              }));
    EXPECT_EQ(read.sectionCount, 2);
    EXPECT_EQ(read.pageKey, key);
    EXPECT_EQ(read.checkNumber, exchange::pageCheckNumber(key));
}

TEST(HtmlExport, EveryExportHasItsOwnKeyAndEachOpensWithThePassword) {
    const storage::AppState state = test::exportState({exportRecord("S", {"A", "l"})}, kPassword);
    const QByteArray first = exchange::exportDocument(state, exchange::ExportFormat::Html);
    const QByteArray second = exchange::exportDocument(state, exchange::ExportFormat::Html);
    EXPECT_NE(first, second);
    for (const QByteArray& page : {first, second}) {
        const EncryptedPage read = readEncrypted(page, kPassword);
        EXPECT_EQ(read.names, QStringList({"S"}));
        EXPECT_EQ(read.checkNumber, exchange::pageCheckNumber(read.pageKey));
        // A wrong password decrypts the key to something that fails the check.
        EXPECT_NE(readEncrypted(page, kPassword + "x").pageKey, read.pageKey);
    }
}

TEST(HtmlExport, BaseWithoutAPasswordOfItsOwnGivesThePlainPage) {
    for (const QString& password : {QString(), QStringLiteral("Kiwo"), QStringLiteral("  ")}) {
        const storage::AppState state = test::exportState({exportRecord("S", {"A"})}, password);
        EXPECT_EQ(exchange::exportDocument(state, exchange::ExportFormat::Html),
                  exchange::htmlPlainPage(state.RecordList, kDefaultTitles));
    }
}

}  // namespace
