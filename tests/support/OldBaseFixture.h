#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Builds old-format base files the way the old program wrote them: CR LF
// lines, settings in lines 0-29 (line 28 the verifier), then 13 lines per
// record, the record lines and the verifier under the legacy scheme, the
// whole file one HE3 stream.
namespace vaultrix::test {

struct OldBase {
    QString marker =
        QStringLiteral("Old base. Do not edit");  // line 0; " !!!" at its end: older variant
    QString password;                             // empty: the built-in one
    // Line 19, the default field titles, in double quotes.
    QString titles = QStringLiteral("Имя|Вход|Код|Сайт|Почта|Заметки");
    std::vector<QStringList> records;  // 13 fields each
    int settingsLines = 30;            // fewer makes a short file
    bool quoteLines = true;            // wrap lines in double quotes
};

QByteArray makeOldBase(const OldBase& base);

}  // namespace vaultrix::test
