/*
 * Runs the main window's commands on the base as a whole, with dialogs, shell and beeps going
 * through Platform and messages through WindowMessage. saveBase runs SaveBase under a busy cursor.
 * When the base changed elsewhere, it offers to save the changes to a separate base file;
 * otherwise it shows the result and reshows the lists after a merge. Opening and creating a base
 * end in restartWith, which saves first and then hands the path to openInNewProcess.
 */
#include "ui/main/BaseCommands.h"

#include <QCoreApplication>
#include <QDialog>

#include "storage/AppFolder.h"
#include "storage/Backups.h"
#include "storage/BaseInfo.h"
#include "storage/DefaultSettings.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/ProductInfo.h"
#include "storage/SaveAs.h"
#include "storage/SaveNotice.h"
#include "ui/auxiliary/O.h"
#include "ui/auxiliary/sovetform.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/FileFilters.h"
#include "ui/common/SaveResultShown.h"
#include "ui/common/WindowLook.h"
#include "ui/common/opfile.h"
#include "ui/main/Manual.h"
#include "ui/settings/Settform.h"

namespace vaultrix::ui {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

constexpr QStringView kCreateTitle = u"Создать новую базу";
constexpr QStringView kOverwriteQuestion = u"Файл уже существует. Перезаписать?";
constexpr QStringView kBackupCopyDialogTitle =
    u"Резервное копирование. Сохранить файл с данными как...";
constexpr QStringView kBackupCopyOverwriteTitle = u"Сохранение резервной копии";
// Starts with a blank line because it is appended after the refusal text.
constexpr QStringView kSeparateBaseQuestion = u"\n\nСохранить изменения в отдельный файл базы?";
constexpr QStringView kSeparateBaseTitle = u"Сохранить изменения в отдельный файл базы";
constexpr QStringView kSeparateBaseSaved =
    u"Изменения сохранены в отдельной базе с тем же паролем: %1";

}  // namespace

BaseCommands::BaseCommands(storage::AppState& state, RunState& run, platform::Platform& platform,
                           AppControl& control, QWidget* window, BaseTies ties)
    : QObject(window),
      m_state(state),
      m_run(run),
      m_platform(platform),
      m_control(control),
      m_window(window),
      m_message(*platform.dialogs, window),
      m_ties(std::move(ties)) {}

void BaseCommands::saveBase() {
    // The lambda limits the BusyCursor to the save itself, so the cursor is back before any
    // message appears.
    const storage::SaveResult saved = [this] {
        const BusyCursor busy;
        return storage::SaveBase(m_state);
    }();
    // In this case the usual result message is skipped; the refusal text opens the question
    // instead.
    if (saved.status == storage::SaveStatus::ChangedElsewhere) {
        offerSeparateBase(storage::saveNotice(saved));
        return;
    }
    showSaveResult(saved, *m_platform.dialogs, m_window);
    // Records taken in from elsewhere during the save make the lists reshow themselves.
    if (saved.merged.changedAnything()) m_ties.showMergedRecords();
}

void BaseCommands::offerSeparateBase(const QString& refusal) {
    const QString title = storage::kProductName.toString();
    if (m_message(refusal + kSeparateBaseQuestion.toString(), title, MessageIcon::Warning,
                  MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // The proposed file name is the one used for backup copies.
    const QString path =
        ui::ShowSaveDialog(*m_platform.dialogs, m_state, m_window, {kBasesFilter}, QString(),
                           kSeparateBaseTitle.toString(), storage::proposedBackupCopyName(m_state));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    const storage::SaveResult saved = storage::saveAsSeparateBase(m_state, path);
    if (saved.status == storage::SaveStatus::Saved) {
        m_message(kSeparateBaseSaved.toString().arg(path), title, MessageIcon::Information);
    } else {
        m_message(storage::saveNotice(saved), title, MessageIcon::Error);
    }
}

void BaseCommands::restartWith(const QString& basePath) {
    // Saves before handing over, because openInNewProcess saves nothing more.
    saveBase();
    m_ties.openInNewProcess(basePath);
}

void BaseCommands::basaop_Click() {
    const QString path =
        ui::ShowOpenDialog(*m_platform.dialogs, m_state, m_window, {kBasesFilter, kOldBasesFilter},
                           QString(), QStringLiteral("Открыть базу"));
    if (path.isEmpty()) return;
    // A typed path to a missing file is refused before any restart.
    if (!storage::FileExists(path)) {
        m_message(QStringLiteral("Такой файл не существует!"), QStringLiteral("Error"),
                  MessageIcon::Error, MessageButtons::Ok, true);
        return;
    }
    restartWith(path);
}

void BaseCommands::createnew_Click() {
    const QString title = kCreateTitle.toString();
    // The proposed name is the program's file name with ".dat" added.
    const QString proposed = storage::programFileName() + QStringLiteral(".dat");
    const QString path = ui::ShowSaveDialog(*m_platform.dialogs, m_state, m_window, {kBasesFilter},
                                            QString(), title, proposed);
    if (path.isEmpty()) return;
    if (storage::FileExists(path)) {
        if (m_message(kOverwriteQuestion.toString(), title, MessageIcon::Question,
                      MessageButtons::YesNo, true) != MessageAnswer::Yes) {
            return;
        }
    }
    // The base is written here, before any restart, so the new process starts on an existing file.
    const storage::CreateResult created =
        storage::createBase(path, QString(), storage::kDefaultAlgorithm.toString(), m_state);
    // An OpenBase failure uses the command's title; every other failure uses the product name.
    if (!created.ok()) {
        // Starting on a base that was never written would only end the new process.
        m_message(created.message,
                  created.status == storage::CreateStatus::OpenBase
                      ? title
                      : storage::kProductName.toString(),
                  MessageIcon::Error);
        return;
    }
    restartWith(path);
}

void BaseCommands::Sav_Click() {
    // Both kinds of change are marked, so this command writes everything even when nothing was
    // flagged.
    storage::markChanged(m_state, storage::Change::Settings | storage::Change::Records);
    saveBase();
}

void BaseCommands::Savebak_Click() {
    const QString path = ui::ShowSaveDialog(
        *m_platform.dialogs, m_state, m_window, {kBasesFilter, kAllFilesFilter}, QString(),
        kBackupCopyDialogTitle.toString(), storage::proposedBackupCopyName(m_state));
    if (path.isEmpty()) return;
    // The overwrite question asks OK/Cancel here, where createnew_Click asks Yes/No.
    if (storage::FileExists(path) &&
        m_message(kOverwriteQuestion.toString(), kBackupCopyOverwriteTitle.toString(),
                  MessageIcon::Question, MessageButtons::OkCancel) != MessageAnswer::Ok) {
        return;
    }
    // Pending changes go into the base first, so that the copy holds them.
    saveBase();
    // Copies the base just saved; success is reported only by a beep.
    const storage::BackupCopyResult copied = storage::copyBaseTo(m_state, path);
    if (copied.ok) {
        m_platform.systemInfo->beep();
    } else {
        m_message(copied.message, storage::kProductName.toString(), MessageIcon::Error);
    }
}

// The desktop's properties window when a file manager offers one; otherwise, or when it fails,
// the program tells what it knows itself.
void BaseCommands::basainfo_Click() {
    // showProperties is tried only when the shell says it can show them; a failed attempt falls
    // through to the program's own text.
    if (m_platform.shell->canShowProperties() &&
        m_platform.shell->showProperties(m_state.BasePath).ok()) {
        return;
    }
    m_message(storage::baseInfoText(m_state), storage::kBaseInfoTitle.toString(),
              MessageIcon::Information);
}

void BaseCommands::Instr_Click() {
    // An empty path means no manual was found beside the application.
    const QString manual = manualPath(QCoreApplication::applicationDirPath());
    if (manual.isEmpty()) {
        m_message(QStringLiteral("Инструкция не найдена: файл ") + kManualFileName.toString() +
                      QStringLiteral(" не установлен рядом с программой."),
                  storage::kProductName.toString(), MessageIcon::Error);
        return;
    }
    const platform::ShellResult opened = m_platform.shell->open(manual);
    if (!opened.ok())
        m_message(opened.description, storage::kProductName.toString(), MessageIcon::Error);
}

void BaseCommands::SettFrm_Click() {
    Settform settings(m_state, m_run, m_platform, m_control, m_window);
    // A failed Form_Load skips the dialog. Fonts are reapplied only on acceptance, and the window
    // look in every case.
    if (settings.Form_Load() && settings.exec() == QDialog::Accepted) m_ties.applyFonts();
    ApplyWindowLook(m_window, m_state.SettingsSlots);
}

// Shown modeless; the command returns without waiting for it.
void BaseCommands::sovet_Click() { (new sovetform(m_state, m_window))->show(); }

void BaseCommands::about_Click() {
    // Modal; the command returns once the window closes.
    O about(m_state, m_platform, m_window);
    about.exec();
}

}  // namespace vaultrix::ui
