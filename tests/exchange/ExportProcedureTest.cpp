#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "ExportFixture.h"
#include "exchange/ExportProcedure.h"
#include "exchange/TextExport.h"
#include "storage/TextCodec.h"

using namespace vaultrix;
using exchange::ExportFormat;
using test::exportRecord;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(ExportProcedure, AsksAboutAPlainExportWhenSlot20SaysSo) {
    struct Case {
        QString slot20, password;
        ExportFormat format;
        bool asks;
    };
    const Case cases[] = {
        {"1|1|1|1|1", "", ExportFormat::Text, true},
        {"1|1|1|1|1", "secret", ExportFormat::Xml, true},  // decrypted whatever the password
        {"1|1|1|1|1", "", ExportFormat::Html, true},
        {"1|1|1|1|1", "secret", ExportFormat::Html, false},  // the page stays encrypted
        {"1|1|1|1|0", "", ExportFormat::Text, false},
        {"0|0|0|0|1|", "", ExportFormat::Html, true},
        {"1|1|1|1", "", ExportFormat::Xml, false},
    };
    for (const Case& c : cases) {
        storage::AppState state = test::exportState({}, c.password);
        state.SettingsSlots.setValue(storage::Slot::Confirmations, c.slot20);
        EXPECT_EQ(exchange::asksAboutPlainExport(state, c.format), c.asks)
            << c.slot20.toStdString() << " " << int(c.format);
    }
}

TEST(ExportProcedure, DocumentFollowsTheFormat) {
    const storage::AppState state = test::exportState({exportRecord("Раздел", {"Имя"})});
    EXPECT_EQ(exchange::exportDocument(state, ExportFormat::Text),
              exchange::textExportDocument(state.RecordList, test::kDefaultTitles));
    const QString xml = storage::fromCp1251(exchange::exportDocument(state, ExportFormat::Xml));
    EXPECT_TRUE(xml.contains("/home/user/bases/main.dat\">\r\n\t<Section name=\"Раздел\">"));
}

TEST(ExportProcedure, WritesTheDocumentToADevice) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const exchange::ExportResult result =
        exchange::writeExport(buffer, ExportFormat::Xml, QByteArray("doc\r\n"));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(buffer.data(), "doc\r\n");
}

TEST(ExportProcedure, FailuresCarryEachExportsPrefixAndTheSystemsText) {
    const std::pair<ExportFormat, QString> prefixes[] = {
        {ExportFormat::Text, "Export TXT. Невозможно выполнить, "},
        {ExportFormat::Xml, "Невозможно выполнить, "},
        {ExportFormat::Html, "Невозможно выполнить экспорт, "},
    };
    QTemporaryDir dir;
    for (const auto& [format, prefix] : prefixes) {
        QBuffer closed;
        const exchange::ExportResult onDevice = exchange::writeExport(closed, format, "doc");
        EXPECT_FALSE(onDevice.ok);
        EXPECT_EQ(onDevice.message, prefix + closed.errorString());

        const exchange::ExportResult onFile =
            exchange::writeExport(dir.filePath("no such folder/out.txt"), format, "doc");
        EXPECT_FALSE(onFile.ok);
        EXPECT_TRUE(onFile.message.startsWith(prefix)) << onFile.message.toStdString();
        EXPECT_GT(onFile.message.size(), prefix.size()) << "the system's text follows";
    }
}

TEST(ExportProcedure, AFileIsReplacedWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Outfile.txt");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(1000, 'x'));
    }
    EXPECT_TRUE(exchange::writeExport(path, ExportFormat::Text, "short\r\n").ok);
    EXPECT_EQ(readFile(path), "short\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Outfile.txt"}))
        << "no temporary file is left behind";
}

}  // namespace
