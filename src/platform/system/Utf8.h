// UTF-8 checks for text that comes from files: log lines quoting them and the
// language files.
#pragma once

#include <cstddef>
#include <string_view>

namespace gb {

/// Length of the well-formed UTF-8 sequence starting at `text[i]` (1 to 4),
/// or 0 when the bytes there are not one: a stray continuation byte, a cut
/// sequence, an overlong form, a surrogate, or a code point past U+10FFFF.
inline size_t Utf8SequenceLength(std::string_view text, size_t i) {
    if (i >= text.size()) return 0;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    const unsigned char d = length > 1 ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (length == 2 && c < 0xC2) return 0;
    if (length == 3 && ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0))) return 0;
    if (length == 4 && (c > 0xF4 || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90))) return 0;
    return length;
}

/// Offset of the first byte of `text` that is not well-formed UTF-8, or
/// npos when all of it is.
inline size_t FirstBadUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

}  // namespace gb
