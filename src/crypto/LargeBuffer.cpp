#include "crypto/LargeBuffer.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace vaultrix::crypto {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
constexpr std::uintptr_t kPage = 4096;
// How far the heap grows at a time while HeapGrowth lives, and glibc's own
// default for what it takes beyond a request.
constexpr std::size_t kHeapStretch = std::size_t(16) << 20;
constexpr int kDefaultTopPad = 128 * 1024;
// The largest block malloc's own threshold would ever rise to (glibc's
// ceiling on 64-bit systems), and the free room it then keeps at the heap's top.
constexpr int kHeapBlockCeiling = 32 * 1024 * 1024;
constexpr int kKeptTop = 2 * kHeapBlockCeiling;

}  // namespace

void preferHugePages(void* data, std::size_t bytes) {
    const auto from = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (from + kHugePage - 1) / kHugePage * kHugePage;
    const std::uintptr_t end = (from + bytes) / kHugePage * kHugePage;
    if (end <= begin) return;
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    // The allocator places a large block at an arbitrary page, so up to a
    // huge page at either end stays in small pages. Faulting those in one
    // call costs a fraction of taking each fault on first write, which in a
    // virtual machine is dear.
    const std::uintptr_t first = (from + kPage - 1) / kPage * kPage;
    const std::uintptr_t last = (from + bytes) / kPage * kPage;
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

// The end of the heap, which malloc moves with brk when it needs more room:
// reading it is no system call.
HeapGrowth::HeapGrowth(std::size_t bytes)
    : m_end(static_cast<char*>(::sbrk(0))), m_padded(bytes >= kHugePage) {
    // Each time the heap grows, malloc takes this much beyond the request, so
    // a stretch spans whole huge pages rather than one small block's worth.
    if (m_padded) ::mallopt(M_TOP_PAD, int(std::min<std::size_t>(bytes, kHeapStretch)));
}

HeapGrowth::~HeapGrowth() {
    if (!m_padded) return;
    ::mallopt(M_TOP_PAD, kDefaultTopPad);
    // Setting the pad also ended malloc's raising of the size from which it
    // maps a block apart from the heap as such blocks are freed. Without that,
    // every save's and merge's buffers of a large base would be mapped afresh
    // and faulted in page by page each time instead of reusing the heap's
    // memory, so the sizes are set where that raising would take them.
    ::mallopt(M_MMAP_THRESHOLD, kHeapBlockCeiling);
    ::mallopt(M_TRIM_THRESHOLD, kKeptTop);
}

void HeapGrowth::step() {
    char* const end = static_cast<char*>(::sbrk(0));
    if (end <= m_end) return;
    // The new stretch belongs to malloc already; mapping it changes no byte.
    if (m_padded) {
        const std::uintptr_t begin =
            (reinterpret_cast<std::uintptr_t>(m_end) + kHugePage - 1) / kHugePage * kHugePage;
        const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / kHugePage * kHugePage;
        if (last > begin) ::madvise(reinterpret_cast<void*>(begin), last - begin, MADV_HUGEPAGE);
    }
    const std::uintptr_t from =
        (reinterpret_cast<std::uintptr_t>(m_end) + kPage - 1) / kPage * kPage;
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) / kPage * kPage;
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    m_end = end;
}

}  // namespace vaultrix::crypto
