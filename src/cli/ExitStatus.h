#pragma once

// The exit statuses of vaultrix-cli. Scripts tell the failures apart by them, and the manual page
// lists them, so each keeps its number.
namespace vaultrix::cli {

inline constexpr int kExitOk = 0;
// Any other failure: no such section or account, a file that cannot be written, a cancelled step.
inline constexpr int kExitFailure = 1;
// The command line itself is wrong: an unknown command or option, missing or extra arguments.
inline constexpr int kExitUsage = 2;
// The master password (or an external base's password) does not open the base.
inline constexpr int kExitWrongPassword = 3;
// The base is missing, cannot be read, is damaged or is no base at all.
inline constexpr int kExitBadBase = 4;

}  // namespace vaultrix::cli
