#pragma once

#include <string.h>

#include <cstddef>
#include <string>

namespace vaultrix::crypto {

// Overwrites key material so it does not outlive its owner in freed memory.
inline void secureWipe(void* data, std::size_t size) { explicit_bzero(data, size); }

inline void secureWipe(std::string& s) { secureWipe(s.data(), s.capacity()); }

// Key bytes made from a password, wiped when they go. Built where they lie
// (no moved-from copy left behind on the stack).
class KeyBytes {
public:
    template <class Make>
    explicit KeyBytes(Make make) : m_bytes(make()) {}
    ~KeyBytes() { secureWipe(m_bytes); }
    KeyBytes(const KeyBytes&) = delete;
    KeyBytes& operator=(const KeyBytes&) = delete;

    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

}  // namespace vaultrix::crypto
