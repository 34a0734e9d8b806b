/*
 * Turns UTF-8 text into positioned, coloured glyphs. Build drives the work: ParseRichText decodes
 * the text and resolves colour tags into chars_, a greedy pass cuts those characters into lines,
 * and a second pass aligns the lines and writes the glyphs. codepoints_ runs parallel to chars_,
 * so one index serves both until glyphs are emitted. BakeGlyphs needs a finished Build, since it
 * walks the glyphs that Build left behind.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Font.h"

namespace gb {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;
constexpr int kMaxTagDepth = 16;

struct NamedColor {
    const char* name;
    // Red is in the top byte and alpha in the lowest, the same packing ParseColor makes from hex
    // digits.
    uint32_t rgba;
};
constexpr NamedColor kNamedColors[] = {
    {"white", 0xFFFFFFFF}, {"black", 0x000000FF},  {"red", 0xFF0000FF},    {"green", 0x00FF00FF},
    {"blue", 0x0000FFFF},  {"yellow", 0xFFFF00FF}, {"orange", 0xFFA500FF}, {"grey", 0x808080FF},
    {"gray", 0x808080FF},  {"cyan", 0x00FFFFFF},   {"magenta", 0xFF00FFFF}, {"purple", 0x800080FF},
};

int HexDigit(uint32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

uint32_t Lower(uint32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// True when code points at `at` spell `word` (ASCII, case-insensitive).
bool Matches(const std::vector<uint32_t>& cps, size_t at, const char* word) {
    // The bounds test comes first, so a word cut off by the end of the text is a mismatch. The
    // word itself must be lower case, because just the text side is lowered.
    for (size_t k = 0; word[k]; ++k)
        if (at + k >= cps.size() || Lower(cps[at + k]) != static_cast<unsigned char>(word[k])) return false;
    return true;
}

// Break opportunities. No-break space (U+00A0) is deliberately not one.
bool IsSpace(uint32_t c) { return c == ' ' || c == 0x3000; }

}  // namespace

TextLayout::TextLayout() {
    chars_.reserve(64);
    codepoints_.reserve(64);
    glyphs_.reserve(64);
    lines_.reserve(4);
}

// Each lead byte sets the number of continuation bytes and the smallest code point that length may
// encode. For C3 A9, the lead gives 3 and the next byte adds six bits: (3 << 6) | 0x29 = 0xE9.
void TextLayout::DecodeUtf8(std::string_view s, std::vector<uint32_t>* out) {
    out->clear();
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const uint8_t b0 = static_cast<uint8_t>(s[i]);
        if (b0 < 0x80) {
            out->push_back(b0);
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t cp = 0, min = 0;
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, min = 0x10000;
        } else {
            out->push_back(kReplacement);
            ++i;
            continue;
        }
        // The whole sequence must lie inside the string before its continuation bytes are read.
        bool ok = i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const uint8_t b = static_cast<uint8_t>(s[i + k]);
            if ((b & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (b & 0x3F);
        }
        // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80. Advancing by one
        // byte lets decoding resume at a valid character right after a broken lead; here the stray
        // 80 then becomes a second U+FFFD.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out->push_back(kReplacement);
            ++i;
            continue;
        }
        out->push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

bool TextLayout::ParseColor(std::string_view text, Color* out) {
    if (!text.empty() && text.front() == '#') {
        const size_t digits = text.size() - 1;
        if (digits != 6 && digits != 8) return false;
        uint32_t value = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            const int d = HexDigit(static_cast<unsigned char>(text[i]));
            if (d < 0) return false;
            value = (value << 4) | static_cast<uint32_t>(d);
        }
        // Six digits get an opaque alpha byte, so #FFD040 becomes 0xFFD040FF.
        if (digits == 6) value = (value << 8) | 0xFF;
        *out = Color::FromHex(value);
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        const std::string_view name(named.name);
        if (name.size() != text.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) same = Lower(static_cast<unsigned char>(text[i])) == static_cast<unsigned char>(name[i]);
        if (same) {
            *out = Color::FromHex(named.rgba);
            return true;
        }
    }
    return false;
}

// Open tags form a stack of colours whose top applies to the next character, with the base colour
// below it. A tag that fails a check falls through to the push at the end of the loop, so its '<'
// comes out as text and the rest is read as ordinary characters.
void TextLayout::ParseRichText(std::string_view utf8, Color base, bool richText, std::vector<StyledChar>* out) {
    // Keeps its capacity between calls, one buffer per thread.
    static thread_local std::vector<uint32_t> cps;
    DecodeUtf8(utf8, &cps);
    out->clear();
    Color stack[kMaxTagDepth];
    int depth = 0;
    auto current = [&]() { return depth > 0 ? stack[depth - 1] : base; };
    char value[32];

    for (size_t i = 0; i < cps.size(); ++i) {
        const uint32_t c = cps[i];
        if (richText && c == '<') {
            if (Matches(cps, i, "</color>")) {
                if (depth > 0) {
                    --depth;
                    // Together with the loop's own increment this skips the eight characters of
                    // the closing tag.
                    i += 7;
                    continue;
                }
            } else if (Matches(cps, i, "<color=")) {
                size_t j = i + 7, len = 0;
                bool ascii = true;
                // The value is limited to 31 characters, with quotes left out. Stopping on '<'
                // keeps an unfinished tag from swallowing the one after it.
                while (j < cps.size() && cps[j] != '>' && cps[j] != '<' && len < sizeof(value) - 1) {
                    if (cps[j] >= 0x80) ascii = false;
                    if (cps[j] != '"' && cps[j] != '\'') value[len++] = static_cast<char>(cps[j]);
                    ++j;
                }
                Color tagged;
                if (ascii && j < cps.size() && cps[j] == '>' && depth < kMaxTagDepth &&
                    ParseColor(std::string_view(value, len), &tagged)) {
                    // The base alpha fades tagged text too: a tag alpha of 0.5 over a base of 0.5
                    // gives 0.25.
                    tagged.a *= base.a;
                    stack[depth++] = tagged;
                    i = j;
                    continue;
                }
            }
        }
        out->push_back({c, current()});
    }
}

// Results are cleared first, so a return for a missing font or empty text leaves no lines, no
// glyphs and a zero size.
void TextLayout::Build(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize) {
    glyphs_.clear();
    lines_.clear();
    measured_ = {0.0f, 0.0f};
    blockOrigin_ = {0.0f, 0.0f};
    font_ = style.font ? style.font : (style.bold ? Font::DefaultBold() : Font::Default());
    size_ = std::max(0.0f, style.size);
    ParseRichText(utf8, style.color, style.richText, &chars_);
    if (!font_ || chars_.empty()) return;
    Font& font = *font_;

    const size_t n = chars_.size();
    codepoints_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = chars_[i].codepoint;
        if (c == '\t') c = ' ';
        if (c == '\r') c = 0;  // dropped: "\r\n" ends a line once
        // A dropped character stays in place as 0 to keep the indices in step with chars_. Below
        // 0x20 it has no advance and yields no glyph.
        codepoints_[i] = c;
    }
    // Kerning is added to the second character of a pair, and is skipped at a line start because
    // the previous character sits on another line.
    auto advance = [&](size_t i, size_t lineStart) {
        const uint32_t c = codepoints_[i];
        if (c < 0x20) return 0.0f;
        float a = font.Advance(c, size_);
        if (i > lineStart && codepoints_[i - 1] >= 0x20) a += font.Kerning(codepoints_[i - 1], c, size_);
        return a;
    };
    const float maxWidth =
        (style.wrap && boxSize.x > 0.0f) ? boxSize.x : std::numeric_limits<float>::infinity();

    // Break into lines: [start, end) ranges of chars_, kept in lines_ as
    // firstGlyph/glyphCount for now and turned into glyph indices below.
    auto emit = [&](size_t start, size_t end) {
        TextLine line;
        line.firstGlyph = static_cast<int>(start);
        line.glyphCount = static_cast<int>(end - start);
        lines_.push_back(line);
    };
    size_t lineStart = 0, i = 0;
    long lastSpace = -1;
    float x = 0.0f;
    // Greedy breaking. With advances of 10 and a width of 45, "aa bbb" reaches 50 at the second b,
    // so the line ends at the space and the next one starts at the first b with x = 10.
    while (i < n) {
        const uint32_t c = codepoints_[i];
        // The newline belongs to neither line. Text ending in one gets an empty last line from the
        // final emit.
        if (c == '\n') {
            emit(lineStart, i);
            lineStart = ++i;
            x = 0.0f;
            lastSpace = -1;
            continue;
        }
        const float a = advance(i, lineStart);
        // A space may overhang the edge, as trailing spaces are trimmed later. Requiring i >
        // lineStart puts at least one character on a line, so a box narrower than a glyph cannot
        // loop forever.
        if (!IsSpace(c) && x + a > maxWidth && i > lineStart) {
            if (lastSpace >= static_cast<long>(lineStart)) {
                // The space that was broken at is left out of both lines.
                emit(lineStart, static_cast<size_t>(lastSpace));
                lineStart = static_cast<size_t>(lastSpace) + 1;
            } else {
                emit(lineStart, i);
                lineStart = i;
            }
            lastSpace = -1;
            x = 0.0f;
            // The characters carried over are measured again, because the first of them loses its
            // kerning at the new line start.
            for (size_t k = lineStart; k < i; ++k) x += advance(k, lineStart);
            continue;  // the same character, measured on its new line
        }
        if (IsSpace(c)) lastSpace = static_cast<long>(i);
        x += a;
        ++i;
    }
    emit(lineStart, n);

    // Place the glyphs.
    const float ascent = font.Ascent(size_), descent = font.Descent(size_);
    const float lineHeight = font.LineHeight(size_) * style.lineSpacing;
    // Descent is subtracted, so it counts as negative below the baseline. Ascent 30, descent -10,
    // line height 48 and three lines give 40 + 96 = 136.
    const float blockHeight = ascent - descent + lineHeight * static_cast<float>(lines_.size() - 1);
    float top = 0.0f;
    if (style.alignV == TextAlignV::Middle) top = (boxSize.y - blockHeight) * 0.5f;
    else if (style.alignV == TextAlignV::Bottom) top = boxSize.y - blockHeight;
    // With no width, alignment works around x = 0, which is what lets DrawAt centre text on a
    // point.
    const float alignWidth = boxSize.x > 0.0f ? boxSize.x : 0.0f;

    float widest = 0.0f, left = std::numeric_limits<float>::infinity();
    for (size_t li = 0; li < lines_.size(); ++li) {
        TextLine& line = lines_[li];
        // The character range must be read here, before firstGlyph and glyphCount are overwritten
        // with glyph indices.
        const size_t start = static_cast<size_t>(line.firstGlyph), end = start + static_cast<size_t>(line.glyphCount);
        // Trailing spaces and dropped characters are ignored, so they do not push centred or
        // right-aligned text to the left.
        size_t visibleEnd = end;
        while (visibleEnd > start && (IsSpace(codepoints_[visibleEnd - 1]) || codepoints_[visibleEnd - 1] == 0))
            --visibleEnd;
        float width = 0.0f;
        for (size_t k = start; k < visibleEnd; ++k) width += advance(k, start);
        float penX = 0.0f;
        if (style.alignH == TextAlignH::Center) penX = (alignWidth - width) * 0.5f;
        else if (style.alignH == TextAlignH::Right) penX = alignWidth - width;
        line.width = width;
        line.baseline = top + ascent + lineHeight * static_cast<float>(li);
        line.firstGlyph = static_cast<int>(glyphs_.size());
        for (size_t k = start; k < visibleEnd; ++k) {
            const float a = advance(k, start);
            const uint32_t c = codepoints_[k];
            // Spaces move the pen without making a glyph, so glyph counts can be smaller than
            // character counts.
            if (!IsSpace(c) && c >= 0x20) glyphs_.push_back({c, {penX, line.baseline}, chars_[k].color});
            penX += a;
        }
        line.glyphCount = static_cast<int>(glyphs_.size()) - line.firstGlyph;
        widest = std::max(widest, width);
        const float lineLeft = style.alignH == TextAlignH::Left     ? 0.0f
                               : style.alignH == TextAlignH::Center ? (alignWidth - width) * 0.5f
                                                                    : alignWidth - width;
        left = std::min(left, lineLeft);
    }
    measured_ = {widest, blockHeight};
    blockOrigin_ = {std::isfinite(left) ? left : 0.0f, top};
}

uint64_t TextLayout::BakeGlyphs(Font& font, int bakePixels) const {
    uint64_t pagesUsed = 0;
    for (const PlacedGlyph& g : glyphs_) {
        const BakedGlyph& baked = font.Glyph(g.codepoint, bakePixels);
        // Glyphs without a page, or on one past the mask, set no bit. The 64-bit 1 is needed to
        // shift beyond bit 31.
        if (baked.page >= 0 && baked.page < kMaxPages) pagesUsed |= uint64_t(1) << baked.page;
    }
    return pagesUsed;
}

}  // namespace gb
