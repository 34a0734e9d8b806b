// Lays text out in a box: UTF-8 decoding, colour tags, line breaking,
// alignment. The result is pen positions only (layout units, origin at the
// box's top-left, y down the page), so it does not depend on the window size
// and can be kept while the text and box stay the same; Text::Draw turns it
// into glyph quads each frame.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/system/Geometry.h"
#include "platform/render/TextStyle.h"

namespace gb {

class Font;

/// One character with the colour it was tagged with.
struct StyledChar {
    uint32_t codepoint = 0;
    Color color;
};

/// A character placed on a line.
struct PlacedGlyph {
    uint32_t codepoint = 0;
    /// Pen position on the baseline, from the box's top-left, y down.
    glm::vec2 pen{0.0f};
    Color color;
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    /// Width without trailing spaces.
    float width = 0.0f;
    /// Baseline, from the box's top.
    float baseline = 0.0f;
};

class TextLayout {
public:
    TextLayout();

    /// Lays `utf8` out for `style` in a box `boxSize` wide and tall (a width
    /// of 0 means unbounded; the height only matters for vertical alignment).
    /// Reuses the storage of earlier builds.
    void Build(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize);

    /// The font the layout was made with (null when no font could be had).
    Font* font() const { return font_; }
    float size() const { return size_; }
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }

    /// Atlas pages a draw can tell apart (one bit each in BakeGlyphs' result).
    static constexpr int kMaxPages = 64;
    /// Bakes every glyph at `bakePixels` before anything is drawn (baking can
    /// add atlas pages, and each page is drawn as its own run); returns the
    /// pages the glyphs sit on, bit i for page i.
    uint64_t BakeGlyphs(Font& font, int bakePixels) const;
    const std::vector<TextLine>& lines() const { return lines_; }
    /// Widest line and the height from the first line's ascent to the last
    /// line's descent (0 × 0 for empty text).
    glm::vec2 measured() const { return measured_; }
    /// Where the text block's top-left ended up inside the box.
    glm::vec2 blockOrigin() const { return blockOrigin_; }

    /// UTF-8 to code points. Broken sequences, overlong forms and surrogates
    /// become U+FFFD, one per bad byte, and decoding goes on.
    static void DecodeUtf8(std::string_view utf8, std::vector<uint32_t>* out);
    /// Splits colour tags from the text. Tags nest; an unclosed tag colours
    /// to the end; a closing tag with nothing open, or anything malformed,
    /// stays as literal text. With `richText` false nothing is parsed.
    static void ParseRichText(std::string_view utf8, Color base, bool richText, std::vector<StyledChar>* out);
    /// Reads "#RRGGBB" or "#RRGGBBAA" (and a few colour names). False on
    /// anything else.
    static bool ParseColor(std::string_view text, Color* out);

private:
    Font* font_ = nullptr;
    float size_ = 0.0f;
    std::vector<StyledChar> chars_;
    std::vector<uint32_t> codepoints_;
    std::vector<float> advances_;
    std::vector<PlacedGlyph> glyphs_;
    std::vector<TextLine> lines_;
    glm::vec2 measured_{0.0f};
    glm::vec2 blockOrigin_{0.0f};
};

}  // namespace gb
