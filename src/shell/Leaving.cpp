#include "shell/Leaving.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include "platform/HandOverChannel.h"
#include "shell/ClearClipboard.h"
#include "shell/HandOver.h"
#include "storage/GetSettings.h"
#include "storage/PendingChange.h"
#include "storage/ProductInfo.h"
#include "storage/SaveNotice.h"
#include "ui/common/SaveResultShown.h"

namespace vaultrix::shell {

namespace {

// How long a process that offered its password waits for the next one to take it. The next
// process reads it at once when it starts; one that never does must not leave this process,
// hidden and holding the password, behind for good.
constexpr int kTakeOverWaitMs = 60'000;

}  // namespace

Leaving::Leaving(storage::AppState& state, ui::RunState& run, platform::Dialogs& dialogs,
                 platform::Shell& shell, platform::Clipboard& clipboard, LeavingHooks hooks)
    : m_state(state),
      m_run(run),
      m_dialogs(dialogs),
      m_shell(shell),
      m_clipboard(clipboard),
      m_hooks(std::move(hooks)) {}

Leaving::~Leaving() = default;

void Leaving::gotomin() {
    QWidget* window = m_hooks.mainWindow();
    if (m_leaving || !window) return;
    if (m_state.SettingsSlots.flag(storage::Slot::ClearClipboardOnMinimise)) {
        ClearClipboard(m_state, m_run, m_clipboard);
    }
    if (!m_state.SettingsSlots.flag(storage::Slot::MinimiseToTray)) return;
    window->hide();
    if (const std::optional<QString> lost = saveBeforeLeaving(false)) {
        // This process is the only one holding the change: it stays, with its window.
        reportError(QStringLiteral("Не удаётся сохранить базу. Окно программы остаётся открытым, "
                                   "чтобы изменения не пропали."),
                    *lost);
        window->showNormal();
        return;
    }
    m_hooks.releaseHotkey();
    const bool lockOnMinimise = m_state.SettingsSlots.flag(storage::Slot::LockOnMinimise);
    if (!restart(true, !lockOnMinimise)) {
        window->showNormal();
        m_hooks.retakeHotkey();
        return;
    }
    if (lockOnMinimise) m_hooks.endProgram();
}

void Leaving::RestoreFromTray() {
    if (m_leaving) return;
    m_hooks.hideIcon();
    const bool lockOnMinimise = m_state.SettingsSlots.flag(storage::Slot::LockOnMinimise);
    if (!restart(false, !lockOnMinimise)) {
        m_hooks.showIcon();
        m_hooks.retakeHotkey();
        return;
    }
    if (lockOnMinimise) m_hooks.endProgram();
}

void Leaving::lockBase() {
    if (m_leaving || !m_hooks.mainWindow() || !m_state.masterPasswordIsSet()) return;
    // Saved even without a change, so that the last selection is stored.
    const std::optional<QString> lost = saveBeforeLeaving(true);
    if (m_state.SettingsSlots.flag(storage::Slot::ClearClipboardOnLock)) {
        ClearClipboard(m_state, m_run, m_clipboard);
    }
    restartLocked(lost);
}

void Leaving::lockIdle() { restartLocked(saveBeforeLeaving(true)); }

void Leaving::lockInTray() {
    if (!m_state.masterPasswordIsSet()) return;
    storage::forgetMasterPassword(m_state,
                                  QString::number(QRandomGenerator::global()->generateDouble()));
    m_hooks.showLockedIcon();
}

void Leaving::openBaseInNewProcess(const QString& basePath) {
    if (!mayLeaveUnsaved()) return;
    // The person chose the base: its window shows, whatever its settings say of minimising.
    m_shell.startProgramAgain({basePath}, platform::WindowState::Normal);
    m_hooks.endProgram();
}

std::optional<QString> Leaving::saveBeforeLeaving(bool storeSelection) {
    // Before a base is chosen there is nothing of the person's to lose, and no file to probe.
    if (m_state.BasePath.isEmpty()) return std::nullopt;
    if (storeSelection) storage::markChanged(m_state, storage::Change::Settings);
    const storage::SaveResult saved = storage::SaveBase(m_state);
    ui::showReadOnlyCaption(saved, m_hooks.mainWindow());
    // A base that cannot be written loses nothing when nothing but the selection changed: that
    // alone is not worth keeping the base open for.
    if (!storage::saveFailed(saved) || !storage::hasUnsavedChange(m_state)) return std::nullopt;
    return storage::saveFailureCause(saved);
}

bool Leaving::mayLeaveUnsaved() {
    const std::optional<QString> lost = saveBeforeLeaving(false);
    if (!lost) return true;
    QString text = QStringLiteral("Не удаётся сохранить базу: несохранённые изменения пропадут.");
    if (!lost->isEmpty()) text += QStringLiteral("\r\n") + *lost;
    text += QStringLiteral("\r\n\r\nЗакрыть базу без сохранения?");
    platform::MessageRequest question{text, storage::kProductName.toString(),
                                      platform::MessageIcon::Warning,
                                      platform::MessageButtons::YesNo};
    question.owner = m_hooks.mainWindow();
    question.defaultAnswer = platform::MessageAnswer::No;
    return m_dialogs.message(question) == platform::MessageAnswer::Yes;
}

void Leaving::reportError(QString text, const QString& cause) {
    if (!cause.isEmpty()) text += QStringLiteral("\r\n") + cause;
    m_dialogs.message({text, storage::kProductName.toString(), platform::MessageIcon::Error});
}

bool Leaving::restart(bool startInTray, bool handOver) {
    QString channel;
    if (handOver) {
        m_handOver = std::make_unique<platform::HandOverServer>();
        channel =
            m_handOver->offer(handOverText(m_state.MasterPassword.view(),
                                           QCoreApplication::applicationPid(), m_state.ProgramKey)
                                  .toLatin1());
        QObject::connect(m_handOver.get(), &platform::HandOverServer::handedOver, m_handOver.get(),
                         [this] { m_hooks.endProgram(); });
    }
    const platform::ShellResult started = m_shell.startProgramAgain(
        restartArguments(m_state.BasePath, startInTray, channel), platform::WindowState::Normal);
    if (!started.ok()) {
        m_handOver.reset();
        reportError(QStringLiteral("Не удаётся запустить программу заново."), started.description);
        return false;
    }
    if (m_handOver) m_handOver->handTo(started.processId);
    m_leaving = true;
    if (channel.isEmpty()) {
        // Nothing to wait for: the next process asks for the password itself.
        m_hooks.endProgram();
    } else {
        QTimer::singleShot(kTakeOverWaitMs, m_handOver.get(), [this] { m_hooks.endProgram(); });
    }
    return true;
}

void Leaving::restartLocked(const std::optional<QString>& lost) {
    // The lock holds even when no new process starts: the base is saved and this one ends.
    m_shell.startProgramAgain(restartArguments(m_state.BasePath, true),
                              platform::WindowState::Normal);
    if (lost) {
        // The base is locked before the user reads what was lost: the report waits for an
        // answer, the lock does not, so this process lets go of the password and the records
        // first.
        m_leaving = true;
        if (QWidget* window = m_hooks.mainWindow()) window->hide();
        storage::replaceMasterPassword(m_state, QString());
        m_state.RecordList = storage::RecordList();
        m_run.CurrentRecord = -1;
        reportError(QStringLiteral("Не удаётся сохранить базу: изменения, внесённые после "
                                   "последнего сохранения, потеряны. База заблокирована."),
                    *lost);
    }
    m_hooks.endProgram();
}

}  // namespace vaultrix::shell
