#pragma once

namespace vaultrix::platform {

// Keeps the master password in this process's memory away from other processes of the same
// user: no core dump is written and no debugger may attach. True when both took effect.
bool hardenProcess();

}  // namespace vaultrix::platform
