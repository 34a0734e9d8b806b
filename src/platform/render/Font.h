// A TrueType font rasterised with stb_truetype. Glyphs are baked on demand
// into the shared atlas pages (white, coverage in alpha, so vertex colours tint them) at
// a handful of pixel sizes; text of any size draws from the nearest larger
// bake, so it stays sharp on small phones and large monitors alike.
//
// Sizes are em sizes: a size of 36 makes an em 36 units tall, in whatever
// units the text is laid out in (canvas pixels or world units).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RendererTexture.h"

namespace gb {

/// One glyph as baked at one pixel size. Offsets and sizes are in bake
/// pixels relative to the pen on the baseline, y down.
struct BakedGlyph {
    int page = -1;  ///< atlas page; -1 for glyphs with no pixels (spaces)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float x0 = 0, y0 = 0;
    float width = 0, height = 0;
    int bakePixels = 0;  ///< the em size the glyph was baked at
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Loads a .ttf file; null (with an error logged) when it cannot be read
    /// or is not a font.
    static std::unique_ptr<Font> LoadFile(const std::string& path);
    /// Takes the bytes of a .ttf file.
    static std::unique_ptr<Font> FromMemory(std::vector<uint8_t> data, const std::string& name);

    /// DejaVu Sans and DejaVu Sans Bold, loaded on first use from fonts/ next
    /// to the executable, else from the system's DejaVu folder. Null, with one
    /// error logged, when neither has it.
    static Font* Default();
    static Font* DefaultBold();
    /// Where a font file of this name is found ("" when nowhere).
    static std::string FindFontFile(const std::string& fileName);

    const std::string& name() const { return name_; }

    /// True when the font has a real glyph for `codepoint`.
    bool HasGlyph(uint32_t codepoint) const;

    // Metrics at em size `size`, in the same units as `size`.
    float Ascent(float size) const { return ascent_ * size; }
    /// Negative: how far below the baseline the lowest glyphs reach.
    float Descent(float size) const { return descent_ * size; }
    float LineGap(float size) const { return lineGap_ * size; }
    /// Distance between baselines of consecutive lines.
    float LineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }
    float Advance(uint32_t codepoint, float size) const;
    /// Extra space between `left` and `right` (usually negative or 0).
    float Kerning(uint32_t left, uint32_t right, float size) const;

    /// The glyph baked at `bakePixels` (one of the bake sizes; see
    /// BakeSizeFor), baking it now if needed. The reference stays valid.
    const BakedGlyph& Glyph(uint32_t codepoint, int bakePixels);
    /// The bake size used for text whose em is `pixels` tall on screen.
    static int BakeSizeFor(float pixels);

    /// Glyphs live in the shared TextureAtlas, beside every other font's and
    /// the sprites' pixels; a glyph's `page` is an atlas page.
    int pageCount() const;
    RendererTexture& page(int index);
    /// Glyphs baked so far (all sizes).
    size_t bakedCount() const { return baked_.size(); }

private:
    struct Metrics {
        int glyphIndex;
        float advance;  // per unit of em size
    };

    Font() = default;
    bool Init(std::vector<uint8_t> data, const std::string& name);
    const Metrics& MetricsFor(uint32_t codepoint) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // per unit of em size
    float emScale_ = 0;                             // font units to one em unit
    mutable std::unordered_map<uint32_t, Metrics> metrics_;
    std::unordered_map<uint64_t, BakedGlyph> baked_;
    std::vector<uint8_t> scratch_;
};

}  // namespace gb
