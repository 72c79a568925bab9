#include "crypto/LargeBuffer.h"

#include <sys/mman.h>

#include <cstdint>

namespace vaultrix::crypto {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;

}  // namespace

void preferHugePages(void* data, std::size_t bytes) {
    const auto from = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (from + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t end = (from + bytes) / kHugePage * kHugePage;
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace vaultrix::crypto
