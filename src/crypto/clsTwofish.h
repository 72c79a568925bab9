#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "crypto/CommonFrame.h"

namespace vaultrix::crypto {

namespace twofish {

// The two fixed byte permutations, exposed so tests can rebuild them from
// their 4-bit definition and compare.
const std::array<std::uint8_t, 256>& q0();
const std::array<std::uint8_t, 256>& q1();

}  // namespace twofish

// Algorithm code "tf": Twofish inside the common frame with 16-byte blocks.
//
// The key size follows the key's length: 4, 8, 16, 24 or 32 bytes, zero-padded.
// 16, 24 and 32 bytes are standard Twofish. 8 bytes use a one-word h function
// of this system's own. 4 bytes (key texts of one to four characters) take
// nothing from the key at all and run standard Twofish under the all-zero
// 256-bit key. Stored bases depend on all of this, so it stays exactly so.
class clsTwofish final : public CommonFrame<clsTwofish, 16> {
public:
    static constexpr const char* kName = "Twofish";
    static constexpr WordOrder kWordOrder = WordOrder::LittleEndian;
    // Each round waits for the lookups of the one before: four blocks side
    // by side fill the gaps (two leave a third of them). Scalar lanes, since
    // vector gathers are slower than the lookups they would replace.
    static constexpr std::size_t kDecryptLanes = 4;

    // A new instance already holds a key, the all-zero one that one to four
    // characters give, so it never runs on empty tables.
    clsTwofish();
    clsTwofish(const clsTwofish&) = delete;
    clsTwofish& operator=(const clsTwofish&) = delete;
    ~clsTwofish() override;

    using CommonFrame::Key;

    // The key text, first zero-padded to minKeyLength bits when it is shorter.
    // An empty text keeps the current key, as the one-argument form does.
    void Key(int minKeyLength, std::u16string_view newValue);

    // The frame's key: code-page bytes of a non-empty key text.
    void setKeyBytes(std::string_view keyBytes);

    void encrypt(Lanes<1>& block) const;
    void decrypt(Lanes<kDecryptLanes>& blocks) const;

private:
    void deriveKey(std::string_view keyBytes, std::int64_t minKeyBits);

    std::uint32_t g0(std::uint32_t x) const;
    std::uint32_t g1(std::uint32_t x) const;

    // The 40 round subkeys and the key-dependent S-boxes with the MDS matrix
    // folded in: g is four lookups and three XORs.
    std::array<std::uint32_t, 40> m_subkeys{};
    std::array<std::array<std::uint32_t, 256>, 4> m_sbox{};
};

extern template class CommonFrame<clsTwofish, 16>;

}  // namespace vaultrix::crypto
