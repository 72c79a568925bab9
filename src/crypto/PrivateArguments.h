#pragma once

#include <string>
#include <vector>

#include "crypto/SecureMemory.h"

namespace vaultrix::crypto {

// The program's arguments, moved to memory of its own before anything reads
// them. The process's argument area, which /proc/PID/cmdline shows to every
// user of the machine, keeps only the arguments that hold no "-p:" password,
// as if none had been given: the others' bytes are covered by the arguments
// after them, the rest is zeroed, and the area's recorded end is moved in, so
// not even a run of NULs tells how long the password was. Where the system
// does not let the end move, that run of NULs is all that is left. The copies
// lie in secret memory.
class PrivateArguments {
public:
    PrivateArguments(int argc, char** argv);
    ~PrivateArguments();
    PrivateArguments(const PrivateArguments&) = delete;
    PrivateArguments& operator=(const PrivateArguments&) = delete;

    // All the arguments, passwords included, for the application object;
    // valid as long as this object.
    int& count() { return m_count; }
    char** values() { return m_values.data(); }

    // Overwrites what follows "-p:" in the copies, once they were read.
    void wipePasswords();

private:
    std::vector<SecretBytes, SecretAllocator<SecretBytes>> m_copies;
    std::vector<char*> m_values;
    int m_count = 0;
};

}  // namespace vaultrix::crypto
