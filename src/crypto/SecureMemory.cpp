#include "crypto/SecureMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <bitset>
#include <mutex>
#include <new>
#include <type_traits>

namespace vaultrix::crypto {
namespace {

// Secrets are small (a password, a key schedule of at most a few dozen KiB)
// and come and go with every encryption: they share chunks of locked pages,
// handed out in units, instead of costing a mapping and a lock each.
constexpr std::size_t kUnit = kSecretAlignment;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kChunkUnits = kChunkBytes / kUnit;

// At the start of its own mapping.
struct Chunk {
    Chunk* next = nullptr;
    std::bitset<kChunkUnits> used;
};
constexpr std::size_t kHeaderUnits = (sizeof(Chunk) + kUnit - 1) / kUnit;
constexpr std::size_t kLargestInChunk = (kChunkUnits - kHeaderUnits) * kUnit;

std::size_t unitsFor(std::size_t bytes) { return bytes == 0 ? 1 : (bytes + kUnit - 1) / kUnit; }

std::size_t pagesFor(std::size_t bytes) {
    const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

void* mapSecret(std::size_t bytes) {
    void* data = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) throw std::bad_alloc();
    ::madvise(data, bytes, MADV_DONTDUMP);
    // Fails under a low RLIMIT_MEMLOCK; the pages then stay swappable, which
    // is what memory without the lock always was.
    ::mlock(data, bytes);
    return data;
}

void unmapSecret(void* data, std::size_t bytes) {
    secureWipe(data, bytes);
    ::munlock(data, bytes);
    ::munmap(data, bytes);
}

// Never destroyed (it has nothing to destroy): a secret released by another
// static object's destructor at exit still finds its chunk.
struct Pool {
    std::mutex mutex;
    Chunk* chunks = nullptr;
};
static_assert(std::is_trivially_destructible_v<Pool>);

Pool& pool() {
    static Pool shared;
    return shared;
}

// The first run of `units` free units in the chunk; 0 when there is none
// (unit 0 is the header).
std::size_t findRun(const Chunk& chunk, std::size_t units) {
    std::size_t run = 0;
    for (std::size_t u = kHeaderUnits; u < kChunkUnits; ++u) {
        run = chunk.used[u] ? 0 : run + 1;
        if (run == units) return u + 1 - units;
    }
    return 0;
}

void* take(Chunk& chunk, std::size_t first, std::size_t units) {
    for (std::size_t u = first; u < first + units; ++u) chunk.used.set(u);
    return reinterpret_cast<std::byte*>(&chunk) + first * kUnit;
}

}  // namespace

void* allocateSecret(std::size_t bytes) {
    if (bytes > kLargestInChunk) return mapSecret(pagesFor(bytes));
    const std::size_t units = unitsFor(bytes);
    Pool& shared = pool();
    const std::lock_guard lock(shared.mutex);
    for (Chunk* chunk = shared.chunks; chunk; chunk = chunk->next)
        if (const std::size_t first = findRun(*chunk, units)) return take(*chunk, first, units);
    auto* chunk = new (mapSecret(kChunkBytes)) Chunk;
    chunk->next = shared.chunks;
    shared.chunks = chunk;
    return take(*chunk, kHeaderUnits, units);
}

void releaseSecret(void* data, std::size_t bytes) noexcept {
    if (!data) return;
    if (bytes > kLargestInChunk) return unmapSecret(data, pagesFor(bytes));
    const std::size_t units = unitsFor(bytes);
    secureWipe(data, units * kUnit);
    Pool& shared = pool();
    const std::lock_guard lock(shared.mutex);
    for (Chunk* chunk = shared.chunks; chunk; chunk = chunk->next) {
        auto* start = reinterpret_cast<std::byte*>(chunk);
        auto* at = static_cast<std::byte*>(data);
        if (at < start || at >= start + kChunkBytes) continue;
        const auto first = std::size_t(at - start) / kUnit;
        for (std::size_t u = first; u < first + units; ++u) chunk->used.reset(u);
        return;
    }
}

}  // namespace vaultrix::crypto
