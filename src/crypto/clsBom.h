#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vaultrix::crypto {

// HE3: the static Huffman format in which bases of the old format were
// written. Two forms share one identification prefix D5 D3 xx 0D:
//   stored      D5 D3 30 0D, then the bytes as they are
//   compressed  D5 D3 C9 0D, XOR checksum, length L (int32), count N (int16),
//               N (value, code length) pairs, the codes, then the data bits,
//               every bit string packed from the least significant bit up.
//
// Decoding never ends the program: a stream that does not decode makes the
// decoding call return false and leaves its argument as it was, and the
// caller shows kBadFormatMessage. The decoder trusts nothing in the stream:
// it reads only inside the input and sizes its output by what the data bits
// can actually produce, not by the declared length.
// Decodes one stream a piece at a time, so a caller can keep only the part
// of the output it needs: the whole output of a stream may be up to eight
// times the stream (one bit a byte). The stream must outlive the reader.
class He3Reader {
public:
    explicit He3Reader(std::string_view stream);

    // The code tree of 256 values has at most this many nodes.
    static constexpr std::size_t kTreeNodes = 512;

    // Appends up to `most` decoded bytes to `out`. False once the stream
    // proves damaged; what was appended before stays.
    bool read(std::string& out, std::size_t most);
    // Every byte is out, and the stream was whole (length and checksum).
    bool finished() const { return m_finished; }

private:
    bool readCompressed(std::string& out, std::size_t most);
    bool fail();

    std::string_view m_in;
    bool m_damaged = false;
    bool m_finished = false;
    // Bytes taken as they are (the stored form, or a compressed stream that
    // declares itself empty): from m_pos to the end.
    bool m_passThrough = false;
    std::size_t m_pos = 0;   // next input byte
    unsigned m_bit = 0;      // next bit of that byte
    int m_node = 0;          // where the walk down the code tree stands
    std::size_t m_left = 0;  // bytes still to come
    std::uint8_t m_checksum = 0, m_sum = 0;
    // Per node and bit: the next inner node (>= 0), no node (-1), or a leaf (-2 - value).
    std::array<std::int16_t, 2 * kTreeNodes> m_steps{};
};

class clsBom {
public:
    // What the user is told when an old base does not decode. The missing
    // letter is how the program has always spelled it; users know the text.
    static constexpr std::u16string_view kBadFormatMessage = u"Неизвесный формат базы!";

    // Replaces byteArray by its decoded bytes. False (byteArray untouched)
    // when the stream is damaged: unknown identification, a table that is
    // not a prefix code, a bit path to nowhere, fewer bytes than declared or
    // a checksum mismatch. A compressed stream that declares length 0 is
    // left as it is and counts as decoded.
    static bool DecodeByte(std::string& byteArray);

    // Replaces byteArray by its HE3 stream; the stored form when coding
    // would not make the data shorter.
    static void EncodeByte(std::string& byteArray);

    // The same over the code page 1251 bytes of a text; the result bytes
    // become the text again, one character per byte.
    static bool DecodeString(std::u16string& text);
    static void EncodeString(std::u16string& text);

    // Reads the source whole, codes it and replaces the destination with the
    // result. A missing source does nothing; a source that does not decode
    // leaves the destination alone. True when the destination was written.
    static bool UncompressFile(const std::string& source, const std::string& destination);
    static bool CompressFile(const std::string& source, const std::string& destination);
};

}  // namespace vaultrix::crypto
