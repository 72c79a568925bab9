#include "crypto/PrivateArguments.h"

#include <linux/prctl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "crypto/SecureMemory.h"

namespace vaultrix::crypto {
namespace {

constexpr char kPasswordMark[] = "-p:";

bool holdsPassword(const char* argument) { return std::strstr(argument, kPasswordMark); }

// Fields of /proc/self/stat by their number (from 1); empty when unreadable.
std::vector<unsigned long long> ownStat() {
    std::ifstream file("/proc/self/stat");
    std::string text;
    std::getline(file, text);
    // The name in parentheses may hold blanks; the fields after it do not.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return {};
    std::vector<unsigned long long> fields(3, 0);
    std::istringstream rest(text.substr(close + 1));
    std::string field;
    while (rest >> field) fields.push_back(std::strtoull(field.c_str(), nullptr, 10));
    return fields;
}

// Tells the kernel the argument area now ends at `end`. Only the process's
// real area (it starts at `start`) is moved, and every other address of the
// map stays as the kernel has it.
void moveAreaEnd(const char* start, const char* end) {
    constexpr std::size_t kLastField = 51;  // env_end
    const auto stat = ownStat();
    if (stat.size() <= kLastField || stat[48] != reinterpret_cast<std::uintptr_t>(start)) return;
    prctl_mm_map map{};
    map.start_code = stat[26];
    map.end_code = stat[27];
    map.start_stack = stat[28];
    map.start_data = stat[45];
    map.end_data = stat[46];
    map.start_brk = stat[47];
    map.brk = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    map.arg_start = stat[48];
    map.arg_end = reinterpret_cast<std::uintptr_t>(end);
    map.env_start = stat[50];
    map.env_end = stat[51];
    map.exe_fd = std::uint32_t(-1);
    ::prctl(PR_SET_MM, PR_SET_MM_MAP, &map, sizeof map, 0);
}

}  // namespace

PrivateArguments::PrivateArguments(int argc, char** argv) : m_count(argc) {
    bool anyPassword = false;
    bool contiguous = true;  // as the kernel lays them out, unless someone moved them
    for (int i = 0; i < argc; ++i) {
        m_copies.emplace_back(argv[i]);
        // The program's own path is never taken for a password.
        anyPassword = anyPassword || (i > 0 && holdsPassword(argv[i]));
        if (i > 0) contiguous = contiguous && argv[i] == argv[i - 1] + std::strlen(argv[i - 1]) + 1;
    }
    for (SecretBytes& copy : m_copies) m_values.push_back(copy.data());
    m_values.push_back(nullptr);
    if (!anyPassword || argc == 0) return;

    if (!contiguous) {  // each password overwritten where it lies
        for (int i = 1; i < argc; ++i)
            if (holdsPassword(argv[i])) secureWipe(argv[i], std::strlen(argv[i]));
        return;
    }
    char* const start = argv[0];
    char* const end = argv[argc - 1] + std::strlen(argv[argc - 1]) + 1;
    char* kept = start + m_copies[0].size() + 1;
    for (int i = 1; i < argc; ++i) {
        const SecretBytes& copy = m_copies[std::size_t(i)];
        if (holdsPassword(copy.c_str())) continue;
        std::memmove(kept, copy.c_str(), copy.size() + 1);
        kept += copy.size() + 1;
    }
    secureWipe(kept, std::size_t(end - kept));
    moveAreaEnd(start, kept);
}

PrivateArguments::~PrivateArguments() {
    for (SecretBytes& copy : m_copies) secureWipe(copy);
}

void PrivateArguments::wipePasswords() {
    for (std::size_t i = 1; i < m_copies.size(); ++i) {
        SecretBytes& copy = m_copies[i];
        const std::size_t mark = copy.find(kPasswordMark);
        if (mark == std::string::npos) continue;
        const std::size_t secret = mark + sizeof kPasswordMark - 1;
        secureWipe(copy.data() + secret, copy.size() - secret);
    }
}

}  // namespace vaultrix::crypto
