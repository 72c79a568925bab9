/*
 * Runs one idle check: takes the idle seconds from IdleWatch, locks the base once the lock delay
 * is reached, and clears the clipboard on the periodic delay.
 */
#include "shell/IdlePolicy.h"

#include "shell/ClearClipboard.h"

namespace vaultrix::shell {

IdlePolicy::IdlePolicy(const storage::AppState& state, const ui::RunState& run,
                       const platform::SystemInfo& system, platform::Clipboard& clipboard,
                       std::function<bool()> lock)
    : m_state(state),
      m_run(run),
      m_system(system),
      m_clipboard(clipboard),
      m_lock(std::move(lock)) {}

void IdlePolicy::check() {
    const qint64 idleSeconds = m_watch.check(m_system.pointerPosition().x(), m_system.tickCount());
    // A value of 0 switches the lock off, as does a base without a master password.
    const qint64 lockAfter = m_state.SettingsSlots.number(storage::Slot::LockIdleSeconds, 0);
    if (m_state.masterPasswordIsSet() && lockAfter > 0 && idleSeconds >= lockAfter) {
        if (m_state.SettingsSlots.flag(storage::Slot::ClearClipboardOnLock)) {
            ClearClipboard(m_state, m_run, m_clipboard);
        }
        // When the lock reports that the process is leaving, the periodic clearing below is
        // skipped.
        if (m_lock()) return;
    }
    const qint64 clearAfter = m_state.SettingsSlots.number(storage::Slot::ClipboardIdleSeconds, 0);
    // Since 0 is a multiple of anything, idleSeconds > 0 stops clearing while the person is
    // active; with 30, it clears at 30, 60 and 90 seconds.
    if (clearAfter > 0 && idleSeconds > 0 && idleSeconds % clearAfter == 0) {
        ClearClipboard(m_state, m_run, m_clipboard);
    }
}

}  // namespace vaultrix::shell
