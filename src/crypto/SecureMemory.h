#pragma once

#include <string.h>

#include <cstddef>
#include <string>

namespace vaultrix::crypto {

// Overwrites key material so it does not outlive its owner in freed memory.
inline void secureWipe(void* data, std::size_t size) { explicit_bzero(data, size); }

inline void secureWipe(std::string& s) { secureWipe(s.data(), s.capacity()); }

// Memory for secrets (the master password, key schedules): pages that are left
// out of core files and locked against swapping. Where the locked-memory limit
// is too low the pages are only left out of core files: a secret is never
// refused a place. Released memory is wiped before it is used again.
void* allocateSecret(std::size_t bytes);
void releaseSecret(void* data, std::size_t bytes) noexcept;

// The largest alignment allocateSecret gives.
inline constexpr std::size_t kSecretAlignment = 64;

// For containers of secrets.
template <class T>
struct SecretAllocator {
    using value_type = T;
    static_assert(alignof(T) <= kSecretAlignment);

    SecretAllocator() = default;
    template <class U>
    SecretAllocator(const SecretAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(allocateSecret(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { releaseSecret(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const SecretAllocator<U>&) const {
        return true;
    }
};

// Bytes in secret memory. Short contents lie inside the string object itself:
// only an object that is itself in secret memory keeps them there.
using SecretBytes = std::basic_string<char, std::char_traits<char>, SecretAllocator<char>>;

inline void secureWipe(SecretBytes& s) { secureWipe(s.data(), s.capacity()); }

// A base for objects that hold key material: made with new (make_unique),
// they lie in secret memory.
struct SecretObject {
    static void* operator new(std::size_t bytes) { return allocateSecret(bytes); }
    static void operator delete(void* data, std::size_t bytes) noexcept {
        releaseSecret(data, bytes);
    }
};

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
