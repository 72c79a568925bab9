#pragma once

#include <functional>

#include "platform/Clipboard.h"
#include "platform/SystemInfo.h"
#include "shell/IdleWatch.h"
#include "storage/AppState.h"
#include "ui/common/RunState.h"

namespace vaultrix::shell {

// What the person's absence does, checked once a second in every process of the program. Once
// slot 29's seconds have passed, a base with a password locks, and with slot 28 the clipboard is
// cleared on every check while the absence lasts; apart from that, the clipboard is cleared
// whenever the idle seconds reach a multiple of slot 25 (a check that comes late misses that
// multiple, and the next one clears).
class IdlePolicy {
public:
    // `lock` locks the base the way this process can and says whether the process is leaving,
    // which ends the check.
    IdlePolicy(const storage::AppState& state, const ui::RunState& run,
               const platform::SystemInfo& system, platform::Clipboard& clipboard,
               std::function<bool()> lock);

    void check();

private:
    const storage::AppState& m_state;
    const ui::RunState& m_run;
    const platform::SystemInfo& m_system;
    platform::Clipboard& m_clipboard;
    std::function<bool()> m_lock;
    IdleWatch m_watch;
};

}  // namespace vaultrix::shell
