#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include "storage/AppState.h"

// The steps the exports share once the user has chosen the file: build the document,
// write it, and word a failure the way each export reports it. The questions and the file
// dialog belong to the window.
namespace vaultrix::exchange {

enum class ExportFormat { Text, Xml, Html, Csv };

inline constexpr QStringView kPlainExportQuestion = u"Подтверждаете экспорт базы без шифрования?";
inline constexpr QStringView kPlainExportQuestionTitle = u"Экспорт";
inline constexpr QStringView kOverwriteQuestion = u"Файл уже существует. Перезаписать?";
inline constexpr QStringView kOverwriteQuestionTitle = u"Экспорт базы";

// What the save dialog offers and how a failure is introduced, per export.
struct ExportParameters {
    QStringView filterLabel;
    QStringView filterPattern;
    QStringView dialogTitle;
    QStringView proposedName;
    QStringView errorPrefix;  // followed by the system's description of the failure
};

const ExportParameters& exportParameters(ExportFormat format);

// Whether the user is first asked to confirm writing the base out unencrypted: when slot 20
// asks for it, for every text and XML export and for an HTML page that is not encrypted.
bool asksAboutPlainExport(const storage::AppState& state, ExportFormat format);

// The whole document, built in memory before anything is written. The HTML page is encrypted
// when the base has a password of its own, with a new page key each time.
QByteArray exportDocument(const storage::AppState& state, ExportFormat format);

struct ExportResult {
    bool ok = false;
    QString message;  // the error prefix and the system's text, when not ok
};

ExportResult writeExport(QIODevice& device, ExportFormat format, const QByteArray& document);

// Replaces the file atomically: a failed export leaves an existing file as it was.
ExportResult writeExport(const QString& path, ExportFormat format, const QByteArray& document);

}  // namespace vaultrix::exchange
