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

// Maps the pages the program's heap grows by while many small blocks are
// allocated in a row (one text per record of a large base), each stretch in
// one call, instead of taking a page fault per 4 KiB on first touch. Call
// step() after each allocation. Where the heap does not grow that way the
// calls do nothing.
class HeapGrowth {
public:
    HeapGrowth();
    void step();

private:
    char* m_end;
};

// A fresh byte buffer of `size` zeros, reserved as above.
inline std::string freshZeros(std::size_t size) {
    std::string bytes;
    reserveFresh(bytes, size);
    bytes.resize(size);
    return bytes;
}

}  // namespace vaultrix::crypto
