#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// What the kernel says of a process's memory (/proc/PID/maps, smaps and mem), for tests of where
// secrets lie. Reading another process needs the right to trace it: the tests run its children.
namespace vaultrix::test {

struct Mapping {
    std::uintptr_t start = 0, end = 0;
    bool readable = false;
    // From smaps: pages locked against swapping ("lo" and a Locked size), and the mapping left
    // out of core files ("dd").
    bool locked = false;
    bool leftOutOfDumps = false;
};

inline std::vector<Mapping> mappingsOf(const std::string& pid = "self") {
    std::ifstream smaps("/proc/" + pid + "/smaps");
    std::vector<Mapping> mappings;
    std::string line;
    bool lockedFlag = false;
    long lockedKb = 0;
    while (std::getline(smaps, line)) {
        const std::size_t dash = line.find('-');
        const std::size_t space = line.find(' ');
        const bool header = dash != std::string::npos && space != std::string::npos &&
                            dash < space && line.find(':') > space;
        if (header) {
            Mapping m;
            m.start = std::stoull(line.substr(0, dash), nullptr, 16);
            m.end = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
            m.readable = line[space + 1] == 'r';
            mappings.push_back(m);
            lockedFlag = false;
            lockedKb = 0;
        } else if (!mappings.empty() && line.rfind("Locked:", 0) == 0) {
            lockedKb = std::stol(line.substr(7));
        } else if (!mappings.empty() && line.rfind("VmFlags:", 0) == 0) {
            std::istringstream flags(line.substr(8));
            std::string flag;
            while (flags >> flag) {
                lockedFlag = lockedFlag || flag == "lo";
                mappings.back().leftOutOfDumps = mappings.back().leftOutOfDumps || flag == "dd";
            }
            mappings.back().locked = lockedFlag && lockedKb > 0;
        }
    }
    return mappings;
}

// The mapping that holds `address`; nothing when none does.
inline std::optional<Mapping> mappingAt(const void* address, const std::string& pid = "self") {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (const Mapping& m : mappingsOf(pid))
        if (at >= m.start && at < m.end) return m;
    return std::nullopt;
}

// Every readable mapping of the process that holds `bytes` somewhere, once each.
inline std::vector<Mapping> mappingsHolding(const std::string& pid, std::string_view bytes) {
    std::vector<Mapping> found;
    const int mem = ::open(("/proc/" + pid + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    if (mem < 0) return found;
    for (const Mapping& m : mappingsOf(pid)) {
        if (!m.readable) continue;
        std::string content(m.end - m.start, '\0');
        const ssize_t n = ::pread(mem, content.data(), content.size(), off_t(m.start));
        if (n > 0 &&
            std::string_view(content.data(), std::size_t(n)).find(bytes) != std::string_view::npos)
            found.push_back(m);
    }
    ::close(mem);
    return found;
}

// In a child: no locked memory at all, as for an ordinary user under `ulimit -l 0`. The
// superuser's right to lock past the limit goes too, for good: a program run next cannot take it
// back.
inline void forbidLockedMemory() {
    ::prctl(PR_CAPBSET_DROP, CAP_IPC_LOCK, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, caps) == 0) {
        const auto bit = std::uint32_t(1) << (CAP_IPC_LOCK % 32);
        caps[CAP_IPC_LOCK / 32].effective &= ~bit;
        caps[CAP_IPC_LOCK / 32].permitted &= ~bit;
        caps[CAP_IPC_LOCK / 32].inheritable &= ~bit;
        ::syscall(SYS_capset, &header, caps);
    }
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_MEMLOCK, &none);
}

}  // namespace vaultrix::test
