#pragma once

// What both programs do first, before a secret reaches their memory.
namespace vaultrix::crypto {

// No core dump and no attaching debugger of the same user: a dump or a
// ptrace peek would hand over the master password and every record.
void hardenProcess();

// A file-size limit (ulimit -f) ends a process that writes past it, without a
// word, unless the signal is ignored: then the write fails with EFBIG and the
// save says so, leaving the base as it was.
void ignoreFileSizeSignal();
}  // namespace vaultrix::crypto
