#pragma once

#include <cstddef>
#include <string>

namespace vaultrix::crypto {

// Asks the system to back memory not yet written with huge pages and maps it
// all at once when it spans at least one huge page; ignored where the system
// does not offer that.
void preferHugePages(void* data, std::size_t bytes);

// Reserves room for `size` elements in a container that is about to be
// filled, on huge pages where it is large enough. A fresh buffer of many
// megabytes otherwise costs one page fault per 4 KiB on first touch, which
// takes longer than decrypting into it.
template <class Container>
void reserveFresh(Container& container, std::size_t size) {
    container.reserve(size);
    preferHugePages(container.data(), container.capacity() * sizeof(*container.data()));
}

// Makes the many small blocks about to be allocated in a row (one text per
// record of a large base, `bytes` in all) land on huge pages, mapped a
// stretch at a time, instead of taking a page fault per 4 KiB on first touch:
// while it lives, the heap grows in large stretches, each asked for huge pages
// and mapped in one call. Call step() after each allocation. Below a huge
// page's worth, or where the heap does not grow that way, it does nothing.
class HeapGrowth {
public:
    explicit HeapGrowth(std::size_t bytes);
    ~HeapGrowth();
    HeapGrowth(const HeapGrowth&) = delete;
    HeapGrowth& operator=(const HeapGrowth&) = delete;

    void step();

private:
    char* m_end;
    bool m_padded;
};

// A fresh byte buffer of `size` zeros, reserved as above.
inline std::string freshZeros(std::size_t size) {
    std::string bytes;
    reserveFresh(bytes, size);
    bytes.resize(size);
    return bytes;
}

}  // namespace vaultrix::crypto
