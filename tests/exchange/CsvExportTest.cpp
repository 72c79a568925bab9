#include <gtest/gtest.h>

#include "Bases.h"
#include "QtPrinters.h"
#include "exchange/CsvExport.h"

namespace {

using vaultrix::storage::RecordList;
using vaultrix::test::record;

// Fields are quoted only when RFC 4180 needs it, inner quotes doubled; rows end in CR LF; the
// text is UTF-8; placeholders of empty sections are no accounts.
TEST(CsvExportTest, OneRowPerAccountQuotedWhereNeeded) {
    const RecordList records(QStringList{
        record({"Пустой"}),
        record({"Почта", "Яндекс", "ivan", "p,w", "ya.ru", "i@ya.ru", "строка 1\r\nстрока 2"}),
        record({"Банк", "Карта \"Мир\"", "", "a\"b", "", "", "x\ny"}),
    });
    EXPECT_EQ(QString::fromUtf8(vaultrix::exchange::csvExportDocument(records)),
              "section,account,login,password,web,email,comment\r\n"
              "Почта,Яндекс,ivan,\"p,w\",ya.ru,i@ya.ru,\"строка 1\r\nстрока 2\"\r\n"
              "Банк,\"Карта \"\"Мир\"\"\",,\"a\"\"b\",,,\"x\ny\"\r\n");
}

}  // namespace
