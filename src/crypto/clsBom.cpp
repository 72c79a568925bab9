#include "crypto/clsBom.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "crypto/Cp1251.h"
#include "crypto/FileBytes.h"

namespace vaultrix::crypto {
namespace {

constexpr std::uint8_t kId0 = 0xD5;
constexpr std::uint8_t kId1 = 0xD3;
constexpr std::uint8_t kId3 = 0x0D;
constexpr std::uint8_t kStoredMark = 0x30;
constexpr std::uint8_t kCompressedMark = 0xC9;
constexpr std::size_t kIdSize = 4;
constexpr std::size_t kHeaderSize = 11;  // identification, checksum, length, count
constexpr std::size_t kMaxNodes = He3Reader::kTreeNodes;
constexpr int kNoNode = -1;

std::uint8_t byteAt(std::string_view bytes, std::size_t i) {
    return static_cast<std::uint8_t>(bytes[i]);
}

std::uint8_t xorOf(std::string_view bytes) {
    std::uint8_t sum = 0;
    for (const char c : bytes) sum ^= static_cast<std::uint8_t>(c);
    return sum;
}

// A code of up to 255 bits (a tree of 256 leaves is no deeper), its first
// bit in the least significant place, so it is written 64 bits at a time.
struct Code {
    std::array<std::uint64_t, 4> words{};
    unsigned length = 0;
};

// Bits packed from the least significant bit of each byte upwards.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : m_out(out) {}

    void put(const Code& code) {
        for (unsigned done = 0; done < code.length; done += 64)
            put(code.words[done / 64], std::min(64u, code.length - done));
    }

    // Pads the last byte with zero bits; what follows starts on a new byte.
    void flush() {
        for (unsigned i = 0; i < m_fill; i += 8) m_out.push_back(char(m_pending >> i));
        m_pending = 0;
        m_fill = 0;
    }

private:
    void put(std::uint64_t bits, unsigned count) {
        m_pending |= bits << m_fill;
        const unsigned total = m_fill + count;
        if (total < 64) {
            m_fill = total;
            return;
        }
        for (unsigned i = 0; i < 64; i += 8) m_out.push_back(char(m_pending >> i));
        m_fill = total - 64;
        m_pending = m_fill == 0 ? 0 : bits >> (count - m_fill);
    }

    std::string& m_out;
    std::uint64_t m_pending = 0;
    unsigned m_fill = 0;  // bits held in m_pending, always below 64
};

// The decoder's code tree, built from the table of codes.
class CodeTree {
public:
    CodeTree() {
        for (auto& c : m_child) c = {kNoNode, kNoNode};
        m_value.fill(kNoNode);
    }

    // Follows the code's bits from the root, making the missing nodes, and
    // puts the value on the node reached. Fails when the code would share a
    // node with another value's code (the codes are no prefix code then) or
    // the tree would outgrow its bound.
    template <class NextBit>
    bool insert(std::uint8_t value, unsigned length, NextBit nextBit) {
        int node = 0;
        for (unsigned i = 0; i < length; ++i) {
            if (m_value[node] != kNoNode) return false;
            int& next = m_child[node][nextBit()];
            if (next == kNoNode) {
                if (m_size == kMaxNodes) return false;
                next = int(m_size++);
            }
            node = next;
        }
        if (m_value[node] != kNoNode || m_child[node][0] != kNoNode || m_child[node][1] != kNoNode)
            return false;
        m_value[node] = value;
        return true;
    }

    // One entry per node and bit, so the decoding loop makes one look-up a
    // bit: the next inner node (>= 0), kNoNode, or leafStep(value).
    std::array<std::int16_t, 2 * kMaxNodes> steps() const {
        std::array<std::int16_t, 2 * kMaxNodes> steps;
        for (std::size_t n = 0; n < kMaxNodes; ++n) {
            for (unsigned bit = 0; bit < 2; ++bit) {
                const int next = m_child[n][bit];
                steps[2 * n + bit] = std::int16_t(
                    next == kNoNode || m_value[next] == kNoNode ? next : leafStep(m_value[next]));
            }
        }
        return steps;
    }

    static constexpr int leafStep(int value) { return -2 - value; }

private:
    std::array<std::array<int, 2>, kMaxNodes> m_child;
    std::array<int, kMaxNodes> m_value;
    std::size_t m_size = 1;  // node 0, the root
};

std::string storedForm(std::string_view bytes) {
    std::string out{char(kId0), char(kId1), char(kStoredMark), char(kId3)};
    out.append(bytes);
    return out;
}

struct Node {
    std::uint64_t weight = 0;
    int parent = kNoNode;
    std::array<int, 2> child{kNoNode, kNoNode};
};

// Builds the tree bottom-up and returns the code of every byte value (empty
// for values that do not occur, and for the only value of a one-value input).
// Ties go to the node made first, which fixes the codes stored bases carry.
std::array<Code, 256> huffmanCodes(const std::array<std::uint64_t, 256>& freq) {
    std::vector<Node> nodes;
    std::array<int, 256> leafOf;
    leafOf.fill(kNoNode);
    for (int v = 0; v < 256; ++v) {
        if (freq[v] == 0) continue;
        leafOf[v] = int(nodes.size());
        nodes.push_back({freq[v], kNoNode, {kNoNode, kNoNode}});
    }
    for (std::size_t parentless = nodes.size(); parentless > 1; --parentless) {
        int first = kNoNode;
        int second = kNoNode;
        for (int n = 0; n < int(nodes.size()); ++n) {
            if (nodes[n].parent != kNoNode) continue;
            const std::uint64_t w = nodes[n].weight;
            if (first == kNoNode) {
                first = n;
            } else if (second == kNoNode) {
                second = n;
            } else if (w < nodes[first].weight) {
                if (w < nodes[second].weight && nodes[first].weight < nodes[second].weight)
                    second = n;
                else
                    first = n;
            } else if (w < nodes[second].weight) {
                second = n;
            }
        }
        const int made = int(nodes.size());
        nodes.push_back({nodes[first].weight + nodes[second].weight, kNoNode, {first, second}});
        nodes[first].parent = made;
        nodes[second].parent = made;
    }

    std::array<Code, 256> codes;
    for (int v = 0; v < 256; ++v) {
        std::array<bool, 256> path;  // from the leaf up
        unsigned depth = 0;
        for (int n = leafOf[v]; n != kNoNode && nodes[n].parent != kNoNode; n = nodes[n].parent)
            path[depth++] = nodes[nodes[n].parent].child[1] == n;
        auto& code = codes[v];
        code.length = depth;
        for (unsigned i = 0; i < depth; ++i)
            if (path[depth - 1 - i]) code.words[i / 64] |= std::uint64_t(1) << (i % 64);
    }
    return codes;
}

std::string encode(std::string_view in) {
    std::array<std::uint64_t, 256> freq{};
    for (const char c : in) ++freq[static_cast<std::uint8_t>(c)];
    const auto codes = huffmanCodes(freq);

    std::uint64_t dataBits = 0;
    std::size_t codeBits = 0;
    int count = 0;
    for (int v = 0; v < 256; ++v) {
        dataBits += codes[v].length * freq[v];
        codeBits += codes[v].length;
        count += codes[v].length == 0 ? 0 : 1;
    }
    const std::uint64_t dataBytes = (dataBits + 7) / 8;
    // The length field is a signed 32-bit number; anything longer can only
    // be stored.
    if (dataBytes == 0 || dataBytes > in.size() ||
        in.size() > std::size_t(std::numeric_limits<std::int32_t>::max()))
        return storedForm(in);

    std::string out{char(kId0), char(kId1), char(kCompressedMark), char(kId3), char(xorOf(in))};
    const auto length = std::uint32_t(in.size());
    for (int shift = 0; shift < 32; shift += 8) out.push_back(char(length >> shift));
    out.push_back(char(count));
    out.push_back(char(count >> 8));
    out.reserve(out.size() + 2 * std::size_t(count) + (codeBits + 7) / 8 + dataBytes);
    for (int v = 0; v < 256; ++v) {
        if (codes[v].length == 0) continue;
        out.push_back(char(v));
        out.push_back(char(codes[v].length));
    }
    BitWriter writer(out);
    for (const auto& code : codes) writer.put(code);
    writer.flush();
    for (const char c : in) writer.put(codes[static_cast<std::uint8_t>(c)]);
    writer.flush();
    return out;
}

template <class Transform>
bool transformFile(const std::string& source, const std::string& destination, Transform transform) {
    if (!fileExists(source)) return false;
    auto bytes = readFileBytes(source);
    if (!bytes || !transform(*bytes)) return false;
    return writeFileBytes(destination, *bytes);
}

}  // namespace

He3Reader::He3Reader(std::string_view stream) : m_in(stream) {
    const std::string_view in = stream;
    if (in.size() >= kIdSize && byteAt(in, 0) == kId0 && byteAt(in, 1) == kId1 &&
        byteAt(in, 3) == kId3) {
        if (byteAt(in, 2) == kStoredMark) {
            m_passThrough = true;
            m_pos = kIdSize;
            return;
        }
        if (byteAt(in, 2) != kCompressedMark) {
            m_damaged = true;
            return;
        }
    }
    // The compressed form, whatever the first four bytes hold.
    m_damaged = true;
    if (in.size() < kHeaderSize) return;
    m_checksum = byteAt(in, 4);
    const auto length =
        std::int32_t(std::uint32_t(byteAt(in, 5)) | std::uint32_t(byteAt(in, 6)) << 8 |
                     std::uint32_t(byteAt(in, 7)) << 16 | std::uint32_t(byteAt(in, 8)) << 24);
    const auto count = std::int16_t(std::uint16_t(byteAt(in, 9) | byteAt(in, 10) << 8));
    if (length == 0) {  // declared empty: the bytes stay as they are
        m_damaged = false;
        m_passThrough = true;
        return;
    }
    if (length < 0 || count < 0 || count > 256) return;

    const std::size_t pairsEnd = kHeaderSize + 2 * std::size_t(count);
    if (in.size() < pairsEnd) return;
    std::size_t codeBits = 0;
    unsigned shortestCode = 255;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + 2 * std::size_t(i);
        const unsigned codeLength = byteAt(in, at + 1);
        if (codeLength == 0) return;
        if (i > 0 && byteAt(in, at) <= byteAt(in, at - 2)) return;  // ascending, distinct
        codeBits += codeLength;
        shortestCode = std::min(shortestCode, codeLength);
    }
    const std::size_t dataStart = pairsEnd + (codeBits + 7) / 8;
    if (in.size() < dataStart) return;
    // Every byte takes at least the shortest code's bits: a length the data
    // bits cannot hold is refused before anything is decoded or allocated.
    if (std::uint64_t(length) * shortestCode > std::uint64_t(in.size() - dataStart) * 8) return;

    CodeTree tree;
    std::size_t bitPos = pairsEnd * 8;
    const auto nextBit = [&] {
        const unsigned bit = (byteAt(in, bitPos / 8) >> (bitPos % 8)) & 1u;
        ++bitPos;
        return bit;
    };
    for (int i = 0; i < count; ++i) {
        const std::size_t at = kHeaderSize + 2 * std::size_t(i);
        if (!tree.insert(byteAt(in, at), byteAt(in, at + 1), nextBit)) return;
    }
    m_steps = tree.steps();
    m_pos = dataStart;
    m_left = std::size_t(length);
    m_damaged = false;
}

bool He3Reader::fail() {
    m_damaged = true;
    return false;
}

bool He3Reader::read(std::string& out, std::size_t most) {
    if (m_damaged) return false;
    if (m_finished) return true;
    if (!m_passThrough) return readCompressed(out, most);
    const std::size_t n = std::min(most, m_in.size() - m_pos);
    out.append(m_in.substr(m_pos, n));
    m_pos += n;
    m_finished = m_pos == m_in.size();
    return true;
}

bool He3Reader::readCompressed(std::string& out, std::size_t most) {
    const std::size_t start = out.size();
    const std::size_t end = start + std::min(most, m_left);
    out.resize(end);
    std::size_t made = start;
    std::size_t pos = m_pos;
    unsigned bit = m_bit;
    int node = m_node;
    while (made < end && pos < m_in.size()) {
        unsigned byte = byteAt(m_in, pos) >> bit;
        for (; bit < 8; ++bit, byte >>= 1) {
            const int step = m_steps[2 * node + (byte & 1u)];
            if (step >= 0) {
                node = step;
                continue;
            }
            if (step == kNoNode) {
                out.resize(made);
                return fail();
            }
            out[made++] = char(CodeTree::leafStep(step));  // the mapping is its own inverse
            node = 0;
            if (made == end) {
                ++bit;
                break;
            }
        }
        if (bit == 8) {
            bit = 0;
            ++pos;
        }
    }
    out.resize(made);
    m_sum ^= xorOf(std::string_view(out).substr(start));
    m_left -= made - start;
    m_pos = pos;
    m_bit = bit;
    m_node = node;
    if (m_left == 0) {
        if (m_sum != m_checksum) return fail();
        m_finished = true;
    } else if (pos == m_in.size()) {
        return fail();  // the data ends before the declared length: a stream cut short
    }
    return true;
}

bool clsBom::DecodeByte(std::string& byteArray) {
    He3Reader reader(byteArray);
    std::string decoded;
    if (!reader.read(decoded, std::numeric_limits<std::size_t>::max()) || !reader.finished())
        return false;
    byteArray = std::move(decoded);
    return true;
}

void clsBom::EncodeByte(std::string& byteArray) { byteArray = encode(byteArray); }

bool clsBom::DecodeString(std::u16string& text) {
    std::string bytes = toCp1251(text);
    if (!DecodeByte(bytes)) return false;
    text = fromCp1251(bytes);
    return true;
}

void clsBom::EncodeString(std::u16string& text) {
    std::string bytes = toCp1251(text);
    EncodeByte(bytes);
    text = fromCp1251(bytes);
}

bool clsBom::UncompressFile(const std::string& source, const std::string& destination) {
    return transformFile(source, destination, [](std::string& bytes) { return DecodeByte(bytes); });
}

bool clsBom::CompressFile(const std::string& source, const std::string& destination) {
    return transformFile(source, destination, [](std::string& bytes) {
        EncodeByte(bytes);
        return true;
    });
}

}  // namespace vaultrix::crypto
