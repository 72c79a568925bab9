#pragma once

#include <QStringView>
#include <array>
#include <cstdint>

namespace vaultrix::exchange {

// 64-bit hashes of texts for the merge's tables: XXH3, which reads a record
// several times faster than Qt's keyed hash. Each hasher draws its own secret
// from the system's random source, so an external base crafted to pile its
// records onto a few table slots cannot know where they land. An equal hash
// never decides anything: the tables confirm every match by comparing texts.
class TextHash {
public:
    TextHash();

    std::uint64_t operator()(QStringView text) const;
    // One hash for a pair of hashes (a section's and an account name's).
    std::uint64_t operator()(std::uint64_t first, std::uint64_t second) const;

private:
    // XXH3's own default secret's size.
    static constexpr std::size_t kSecretSize = 192;

    std::array<std::uint8_t, kSecretSize> m_secret;
};

}  // namespace vaultrix::exchange
