#include <QCoreApplication>
#include <QRandomGenerator>

#include "platform/HandOverChannel.h"
#include "shell/HandOver.h"
#include "shell/HotKeyMod.h"
#include "shell/trayIcon.h"
#include "storage/GetSettings.h"
#include "storage/PendingChange.h"
#include "storage/ProductInfo.h"
#include "storage/SaveNotice.h"
#include "storage/SessionLockSetting.h"
#include "ui/common/OpenWindows.h"
#include "ui/common/SaveResultShown.h"
#include "ui/main/ClearClipboard.h"
#include "ui/main/Form1.h"

// Leaving the base: to the notification area and back, locking by command, by the tray menu, by
// idle time and with the desktop session. Every one of them replaces this process by a new one,
// except the locks of a process already waiting in the notification area.
namespace vaultrix::shell {

namespace {

// How long a process that offered its password waits for the next one to take it. The next
// process reads it at once when it starts; one that never does must not leave this process,
// hidden and holding the password, behind for good.
constexpr int kTakeOverWaitMs = 60'000;

}  // namespace

bool trayIcon::registerHotkey(const QString& combination) {
    const std::optional<HotkeyChoice> hotkey = hotkeyFromSlot(combination);
    m_run.HotkeyRegistered =
        hotkey && m_platform.hotkeys->canRegister() &&
        m_platform.hotkeys->registerHotkey(hotkey->modifiers, hotkey->virtualKey);
    return m_run.HotkeyRegistered;
}

void trayIcon::unregisterHotkey() {
    m_platform.hotkeys->unregisterHotkey();
    m_run.HotkeyRegistered = false;
}

void trayIcon::registerStoredHotkey() {
    registerHotkey(m_state.SettingsSlots.value(storage::Slot::Hotkey));
}

void trayIcon::hotkeyPressed() {
    if (m_leaving) return;
    if (m_iconPresent) {
        RestoreFromTray();
    } else if (m_form1) {
        gotomin();
    }
}

void trayIcon::gotomin() {
    if (m_leaving || !m_form1) return;
    if (m_state.SettingsSlots.flag(storage::Slot::ClearClipboardOnMinimise)) {
        ui::ClearClipboard(m_state, m_run, *m_platform.clipboard);
    }
    if (!m_state.SettingsSlots.flag(storage::Slot::MinimiseToTray)) return;
    m_form1->hide();
    if (const std::optional<QString> lost = saveBeforeLeaving(false)) {
        // This process is the only one holding the change: it stays, with its window.
        reportError(QStringLiteral("Не удаётся сохранить базу. Окно программы остаётся открытым, "
                                   "чтобы изменения не пропали."),
                    *lost);
        m_form1->showNormal();
        return;
    }
    unregisterHotkey();
    const bool lockOnMinimise = m_state.SettingsSlots.flag(storage::Slot::LockOnMinimise);
    if (!restart(true, !lockOnMinimise)) {
        m_form1->showNormal();
        registerStoredHotkey();
        return;
    }
    if (lockOnMinimise) endProgram();
}

void trayIcon::RestoreFromTray() {
    if (m_leaving) return;
    iDel();
    const bool lockOnMinimise = m_state.SettingsSlots.flag(storage::Slot::LockOnMinimise);
    if (!restart(false, !lockOnMinimise)) {
        iAdd({});
        registerStoredHotkey();
        return;
    }
    if (lockOnMinimise) endProgram();
}

void trayIcon::lockBase() {
    if (m_leaving || !m_form1 || !m_state.masterPasswordIsSet()) return;
    // Saved even without a change, so that the last selection is stored.
    const std::optional<QString> lost = saveBeforeLeaving(true);
    if (m_state.SettingsSlots.flag(storage::Slot::ClearClipboardOnLock)) {
        ui::ClearClipboard(m_state, m_run, *m_platform.clipboard);
    }
    restartLocked(lost);
}

void trayIcon::lockInTray() {
    if (!m_state.masterPasswordIsSet()) return;
    forgetPassword();
    iMod({}, TrayPicture::Locked);
}

void trayIcon::forgetPassword() {
    storage::forgetMasterPassword(m_state,
                                  QString::number(QRandomGenerator::global()->generateDouble()));
}

void trayIcon::sessionLeaving() {
    if (m_leaving || m_ended || !storage::locksWithSession(m_platform.userStore->settingsFile())) {
        return;
    }
    if (m_iconPresent) {
        lockInTray();
    } else {
        lockBase();
    }
}

void trayIcon::idleCheck() {
    const qint64 idleSeconds = m_idle.check(m_platform.systemInfo->pointerPosition().x(),
                                            m_platform.systemInfo->tickCount());
    const qint64 lockAfter = m_state.SettingsSlots.number(storage::Slot::LockIdleSeconds, 0);
    if (m_state.masterPasswordIsSet() && lockAfter > 0 && idleSeconds >= lockAfter) {
        if (m_state.SettingsSlots.flag(storage::Slot::ClearClipboardOnLock)) {
            ui::ClearClipboard(m_state, m_run, *m_platform.clipboard);
        }
        if (m_form1) {
            // An open editor or dialog holds work in progress: no lock under it.
            if (!otherWindowShown(m_form1.get())) {
                restartLocked(saveBeforeLeaving(true));
                return;
            }
        } else if (m_iconPresent) {
            lockInTray();
        }
    }
    const qint64 clearAfter = m_state.SettingsSlots.number(storage::Slot::ClipboardIdleSeconds, 0);
    if (clearAfter > 0 && idleSeconds > 0 && idleSeconds % clearAfter == 0) {
        ui::ClearClipboard(m_state, m_run, *m_platform.clipboard);
    }
}

std::optional<QString> trayIcon::saveBeforeLeaving(bool storeSelection) {
    // Before a base is chosen there is nothing of the person's to lose, and no file to probe.
    if (m_state.BasePath.isEmpty()) return std::nullopt;
    if (storeSelection) storage::markChanged(m_state, storage::Change::Settings);
    const storage::SaveResult saved = storage::SaveBase(m_state);
    ui::showReadOnlyCaption(saved, m_form1.get());
    // A base that cannot be written loses nothing when nothing but the selection changed: that
    // alone is not worth keeping the base open for.
    if (!storage::saveFailed(saved) || !storage::hasUnsavedChange(m_state)) return std::nullopt;
    return storage::saveFailureCause(saved);
}

bool trayIcon::mayLeaveUnsaved() {
    const std::optional<QString> lost = saveBeforeLeaving(false);
    if (!lost) return true;
    QString text = QStringLiteral("Не удаётся сохранить базу: несохранённые изменения пропадут.");
    if (!lost->isEmpty()) text += QStringLiteral("\r\n") + *lost;
    text += QStringLiteral("\r\n\r\nЗакрыть базу без сохранения?");
    platform::MessageRequest question{text, storage::kProductName.toString(),
                                      platform::MessageIcon::Warning,
                                      platform::MessageButtons::YesNo};
    question.owner = m_form1.get();
    question.defaultAnswer = platform::MessageAnswer::No;
    return m_platform.dialogs->message(question) == platform::MessageAnswer::Yes;
}

void trayIcon::reportError(QString text, const QString& cause) {
    if (!cause.isEmpty()) text += QStringLiteral("\r\n") + cause;
    m_platform.dialogs->message(
        {text, storage::kProductName.toString(), platform::MessageIcon::Error});
}

bool trayIcon::restart(bool startInTray, bool handOver) {
    QString channel;
    if (handOver) {
        m_handOver = std::make_unique<platform::HandOverServer>();
        channel =
            m_handOver->offer(handOverText(m_state.MasterPassword.view(),
                                           QCoreApplication::applicationPid(), m_state.ProgramKey)
                                  .toLatin1());
        connect(m_handOver.get(), &platform::HandOverServer::handedOver, this,
                &trayIcon::endProgram);
    }
    const platform::ShellResult started = m_platform.shell->startProgramAgain(
        restartArguments(m_state.BasePath, startInTray, channel), platform::WindowState::Normal);
    if (!started.ok()) {
        m_handOver.reset();
        reportError(QStringLiteral("Не удаётся запустить программу заново."), started.description);
        return false;
    }
    if (m_handOver) m_handOver->handTo(started.processId);
    m_leaving = true;
    m_Tmr2000.stop();
    if (channel.isEmpty()) {
        // Nothing to wait for: the next process asks for the password itself.
        endProgram();
    } else {
        QTimer::singleShot(kTakeOverWaitMs, this, &trayIcon::endProgram);
    }
    return true;
}

void trayIcon::restartLocked(const std::optional<QString>& lost) {
    // The lock holds even when no new process starts: the base is saved and this one ends.
    m_platform.shell->startProgramAgain(restartArguments(m_state.BasePath, true),
                                        platform::WindowState::Normal);
    if (lost) {
        // The base is locked before the user reads what was lost: the report waits for an
        // answer, the lock does not, so this process lets go of the password and the records
        // first.
        m_leaving = true;
        m_Tmr2000.stop();
        if (m_form1) m_form1->hide();
        storage::replaceMasterPassword(m_state, QString());
        m_state.RecordList = storage::RecordList();
        m_run.CurrentRecord = -1;
        reportError(QStringLiteral("Не удаётся сохранить базу: изменения, внесённые после "
                                   "последнего сохранения, потеряны. База заблокирована."),
                    *lost);
    }
    endProgram();
}

}  // namespace vaultrix::shell
