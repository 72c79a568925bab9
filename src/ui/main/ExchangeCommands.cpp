/*
 * Runs the main window's export, import, CSV-import and synchronisation commands as chains of
 * questions, file dialogs and calls into the exchange and storage layers. Any step can end the
 * command early. Every message goes through one WindowMessage over the window. Whatever the window
 * must do afterwards, such as showing the records again, saving or restarting on another base, is
 * asked of the ExchangeTies callbacks. The object has the window as its parent, so it lives as
 * long as the window; `state` and `platform` must outlive it.
 */
#include "ui/main/ExchangeCommands.h"

#include <QWidget>

#include "exchange/CsvImport.h"
#include "exchange/Import.h"
#include "exchange/Synchronise.h"
#include "storage/GetSettings.h"
#include "storage/ProductInfo.h"
#include "storage/ProtectedFiles.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/FileFilters.h"
#include "ui/common/opfile.h"

namespace vaultrix::ui {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

}  // namespace

// `ties` is taken by value and moved into the member.
ExchangeCommands::ExchangeCommands(storage::AppState& state, platform::Platform& platform,
                                   QWidget* window, ExchangeTies ties)
    : QObject(window),
      m_state(state),
      m_platform(platform),
      m_window(window),
      m_message(*platform.dialogs, window),
      m_ties(std::move(ties)) {}

void ExchangeCommands::exportBase(exchange::ExportFormat format) {
    // The plain-text warning comes before the file dialog, so declining it costs no choice of
    // file; asksAboutPlainExport decides which formats and states ask it.
    if (exchange::asksAboutPlainExport(m_state, format) &&
        m_message(exchange::kPlainExportQuestion.toString(),
                  exchange::kPlainExportQuestionTitle.toString(), MessageIcon::Question,
                  MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    const exchange::ExportParameters& parameters = exchange::exportParameters(format);
    const QString path = ui::ShowSaveDialog(
        *m_platform.dialogs, m_state, m_window,
        {{parameters.filterLabel.toString(), parameters.filterPattern.toString()}}, QString(),
        parameters.dialogTitle.toString(), parameters.proposedName.toString());
    if (path.isEmpty()) return;
    // A path that names a file the program protects is refused outright, before the overwrite
    // question could offer to replace it.
    const storage::ProtectedFile kept = storage::protectedFile(path, m_state);
    if (kept != storage::ProtectedFile::None) {
        m_message(storage::protectedFileRefusal(kept), exchange::kOverwriteQuestionTitle.toString(),
                  MessageIcon::Error);
        return;
    }
    if (storage::FileExists(path) &&
        m_message(exchange::kOverwriteQuestion.toString(),
                  exchange::kOverwriteQuestionTitle.toString(), MessageIcon::Question,
                  MessageButtons::OkCancel) != MessageAnswer::Ok) {
        return;
    }
    exchange::ExportResult written;
    {
        // The inner block limits the busy cursor to the writing, so the cursor is normal again
        // before any error message appears.
        const BusyCursor busy;
        written = exchange::writeExport(path, format, exchange::exportDocument(m_state, format));
    }
    if (!written.ok) {
        m_message(written.message, storage::kProductName.toString(), MessageIcon::Error);
        return;
    }
    // A beep is the only sign a successful export gives.
    m_platform.systemInfo->beep();
}

void ExchangeCommands::imp_Click() {
    // Whether to warn first depends on the settings; declining ends the command before any dialog
    // opens.
    if (exchange::importNeedsQuestion(m_state.SettingsSlots) &&
        m_message(exchange::kImportQuestion.toString(),
                  QStringLiteral("Импорт базы - ") + storage::kProductName.toString(),
                  MessageIcon::Question, MessageButtons::OkCancel) != MessageAnswer::Ok) {
        return;
    }
    const QString chosen =
        ui::ShowOpenDialog(*m_platform.dialogs, m_state, m_window, {kBasesFilter, kOldBasesFilter},
                           QString(), QStringLiteral("Импорт базы..."));
    if (chosen.isEmpty()) return;
    // importBase writes the chosen base into the file at BasePath, so from here on that file and
    // the base in memory differ.
    const exchange::ImportResult imported = exchange::importBase(m_state.BasePath, chosen);
    if (!imported.ok()) {
        m_message(imported.message, imported.title, MessageIcon::Error, MessageButtons::Ok, true);
        return;
    }
    // The base's file now holds the imported base: saving the old one would overwrite it.
    m_ties.openInNewProcess(m_state.BasePath);
}

void ExchangeCommands::importCsv_Click() {
    const QString title = QStringLiteral("Импорт из CSV");
    // The files the CSV export writes are the ones offered first.
    const exchange::ExportParameters& csv = exchange::exportParameters(exchange::ExportFormat::Csv);
    const QString chosen = ui::ShowOpenDialog(
        *m_platform.dialogs, m_state, m_window,
        {{csv.filterLabel.toString(), csv.filterPattern.toString()}, kAllFilesFilter}, QString(),
        QStringLiteral("Импорт из CSV..."));
    if (chosen.isEmpty()) return;
    // A read error stops the import before any planning.
    const exchange::CsvFileRows file = exchange::readCsvFile(chosen);
    if (!file.error.isEmpty()) {
        m_message(file.error, title, MessageIcon::Error);
        return;
    }
    // Planning works from the rows and the current records. A refusal or a plan with no accounts
    // ends the command before the base is touched.
    const exchange::CsvPlan plan = exchange::planCsvImport(file.rows, m_state.RecordList, {});
    if (const QString refusal = exchange::csvImportRefusal(plan); !refusal.isEmpty()) {
        m_message(refusal, title, MessageIcon::Error);
        return;
    }
    const QString summary = exchange::csvImportSummary(plan);
    // With nothing to add, the summary is shown as plain information and no question is asked.
    if (plan.accounts.isEmpty()) {
        m_message(summary, title, MessageIcon::Information);
        return;
    }
    if (m_message(summary + QStringLiteral("\nДобавить их в базу?"), title, MessageIcon::Question,
                  MessageButtons::OkCancel) != MessageAnswer::Ok) {
        return;
    }
    // The order matters: the records are changed and marked as changed, the lists are redrawn
    // keeping the choice, and only then is the base saved.
    exchange::applyCsvImport(plan, m_state.RecordList,
                             m_state.SettingsSlots.value(storage::Slot::DefaultTitles));
    storage::markChanged(m_state, storage::Change::Records);
    m_ties.showMergedRecords();
    m_ties.saveBase();
}

void ExchangeCommands::mSynCurOunt_Click() {
    const QString title = exchange::kSyncTitle.toString();
    // The settings may switch this notice off; declining it ends the command.
    if (exchange::syncNeedsNotice(m_state.SettingsSlots) &&
        m_message(exchange::kSyncNotice.toString(), title, MessageIcon::Information,
                  MessageButtons::OkCancel) != MessageAnswer::Ok) {
        return;
    }
    const QString external =
        ui::ShowOpenDialog(*m_platform.dialogs, m_state, m_window, {kBasesFilter}, QString(),
                           QStringLiteral("Синхронизировать с базой:"));
    if (external.isEmpty()) return;
    const exchange::SyncResult synced =
        exchange::synchronise(m_state, external, [this]() -> std::optional<QString> {
            platform::InputRequest request;
            request.prompt = exchange::kExternalPasswordPrompt.toString();
            request.secret = true;
            request.owner = m_window;
            return m_platform.dialogs->inputBox(request);
        });
    // The caption and the lists are updated before the outcome is checked, because a failed
    // synchronisation may still have changed them.
    if (!synced.caption.isEmpty()) m_window->setWindowTitle(synced.caption);
    // Merged records kept in memory on a read-only base are the base's records all the same.
    if (synced.recordsChanged()) m_ties.showRecordsAnew();
    if (!synced.ok()) {
        if (!synced.message.isEmpty()) {
            // A version mismatch is shown as a warning and any other failure as an error. A
            // failure without a message ends silently, and an empty title falls back to the
            // product name.
            const bool mismatch = synced.status == exchange::SyncStatus::VersionMismatch;
            m_message(synced.message,
                      synced.title.isEmpty() ? storage::kProductName.toString() : synced.title,
                      mismatch ? MessageIcon::Warning : MessageIcon::Error);
        }
        return;
    }
    // Success gives only a beep.
    m_platform.systemInfo->beep();
}

}  // namespace vaultrix::ui
