#include "storage/OldBaseText.h"

#include "crypto/clsBom.h"
#include "storage/TextCodec.h"

namespace vaultrix::storage {
namespace {

// Decoded a piece at a time: the stream may promise far more than the text it really holds.
constexpr std::size_t kPiece = std::size_t(1) << 20;
constexpr char kLineEnd[] = "\r\n";

bool isControl(char c) { return static_cast<unsigned char>(c) < 32; }

std::optional<std::string> decodeWhole(std::string_view image) {
    crypto::He3Reader reader(image);
    std::string text;
    while (!reader.finished())
        if (!reader.read(text, kPiece)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> decodeOldBaseText(std::string_view image) {
    crypto::He3Reader reader(image);
    std::string text, piece;
    bool sawNul = false;
    char last = 0;
    while (!reader.finished()) {
        piece.clear();
        if (!reader.read(piece, kPiece)) return std::nullopt;
        if (piece.empty()) continue;
        last = piece.back();
        if (sawNul) continue;
        const std::size_t nul = piece.find('\0');
        sawNul = nul != std::string::npos;
        text.append(piece, 0, nul);
    }
    if (!sawNul) return text;
    if (isControl(last)) {
        while (!text.empty() && isControl(text.back())) text.pop_back();
        return text;
    }
    // A NUL inside a text that does not end in a control character belongs to the text.
    return decodeWhole(image);
}

std::optional<std::string_view> OldLineCursor::next() {
    if (m_done) return std::nullopt;
    const std::size_t end = m_rest.find(kLineEnd);
    if (end == std::string_view::npos) {
        m_done = true;
        return m_rest;
    }
    const std::string_view line = m_rest.substr(0, end);
    m_rest.remove_prefix(end + 2);
    return line;
}

QStringList leadingOldLines(std::string_view text, int count) {
    QStringList lines;
    OldLineCursor cursor(text);
    for (auto line = cursor.next(); line && lines.size() < count; line = cursor.next())
        lines << fromCp1251(*line);
    return lines;
}

}  // namespace vaultrix::storage
