#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

// The text of an old-format base: its whole file one HE3 stream, CR LF lines
// inside. Old writers padded some files with NULs and control characters;
// the text ends before them.
namespace vaultrix::storage {

// The decoded text of `image`, or nothing when the stream does not decode.
// A text that holds a NUL and ends in a control character is cut before its
// first NUL, and control characters are trimmed from its end; such a tail is
// never held in memory, however long the stream makes it.
std::optional<std::string> decodeOldBaseText(std::string_view image);

// The lines of such a text one at a time, so no list of them is ever built.
class OldLineCursor {
public:
    explicit OldLineCursor(std::string_view text) : m_rest(text) {}
    // The next line; nothing after the last. An empty text is one empty line.
    std::optional<std::string_view> next();

private:
    std::string_view m_rest;
    bool m_done = false;
};

// The first `count` lines of the text (fewer when it has fewer), code page 1251 decoded.
QStringList leadingOldLines(std::string_view text, int count);

}  // namespace vaultrix::storage
