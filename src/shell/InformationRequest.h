#pragma once

#include <QString>
#include <optional>

namespace vaultrix::shell {

// What "vaultrix --help" and "vaultrix --version" print, and nothing for any other command
// line: these are answered in the terminal, before any window or display is needed. Reads the
// process's arguments in place: a "-p:" password among them is never copied.
std::optional<QString> informationRequest(int argc, const char* const* argv);

}  // namespace vaultrix::shell
