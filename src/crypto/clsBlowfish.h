#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "crypto/CommonFrame.h"

namespace vaultrix::crypto {

// Algorithm code "bf": Blowfish inside the common frame. Round function, rounds
// and key schedule are the published ones; only the places the published S-box
// words take before keying differ, and every base written with "bf" depends on
// that arrangement.
class clsBlowfish final : public CommonFrame<clsBlowfish, 8> {
public:
    static constexpr const char* kName = "Blowfish";
    static constexpr WordOrder kWordOrder = WordOrder::BigEndian;
    // Each round waits for the lookups of the one before: four blocks side
    // by side fill the gaps (two leave half of them).
    static constexpr std::size_t kDecryptLanes = 4;

    // The 18 P words, then the 1024 S-box words T in published order.
    static constexpr std::size_t kPiWordCount = 18 + 1024;

    // Where the published S-box words T go before keying.
    enum class SBoxOrder {
        Interleaved,  // entry x of box j starts as T[4x + j]: the cipher of stored bases
        Published,    // entry x of box j starts as T[256j + x]: standard Blowfish
    };

    explicit clsBlowfish(SBoxOrder order = SBoxOrder::Interleaved);
    ~clsBlowfish() override;

    // The published starting words, consecutive hexadecimal digits of the
    // fraction of pi: the P-array, then the four S-boxes in published order.
    static std::span<const std::uint32_t, kPiWordCount> piWords();

    // The key bytes, taken in a cycle, are XORed over the 18 P words (so only
    // the first 72 count); then the usual 521 encryptions fill P and S. The
    // same key text again keeps the current schedule.
    void setKeyBytes(std::string_view keyBytes);

    void encrypt(Lanes<1>& block) const;
    void decrypt(Lanes<kDecryptLanes>& blocks) const;

private:
    void loadStartingValues();
    std::uint32_t f(std::uint32_t x) const;
    // The sixteen rounds over L blocks side by side, the P words taken
    // backward for decryption.
    template <bool Backward, std::size_t L>
    void crypt(std::array<std::uint32_t, L>& left, std::array<std::uint32_t, L>& right) const;

    SBoxOrder m_order;
    std::uint32_t m_p[18];
    std::uint32_t m_s[4][256];
    SecretBytes m_keyBytes;  // what the schedule was made from
};

extern template class CommonFrame<clsBlowfish, 8>;

}  // namespace vaultrix::crypto
