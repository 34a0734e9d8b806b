/*
 * Loads TrueType fonts through stb_truetype, measures characters and bakes their glyphs into the
 * texture atlas that all fonts share. LoadFile reads the bytes and hands them to FromMemory, which
 * returns a font only once Init has parsed it, so the other methods can rely on parsed data.
 * Metrics are kept for an em of one pixel and multiplied by the wanted size. Glyph rounds the size
 * to a fixed step and rasterises only on a cache miss, through a scratch buffer into an atlas
 * page.
 */
#include "platform/render/Font.h"

#include <SDL.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/render/TextureAtlas.h"
#include "platform/system/Log.h"

namespace gb {

namespace {

constexpr int kPageSize = TextureAtlas::kPageSize;
// One pixel of empty border around each glyph keeps filtering from picking up
// a neighbour.
constexpr int kGlyphPadding = 1;
// Must stay ascending: BakeSizeFor takes the first entry that is large enough and falls back to
// the last.
constexpr int kBakeSizes[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128, 160};
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";

bool FileExists(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

std::unique_ptr<Font> LoadDefault(const char* fileName) {
    const std::string path = Font::FindFontFile(fileName);
    if (path.empty()) {
        Log::Error("Font ", fileName, " not found next to the executable nor in ", kSystemFontFolder);
        return nullptr;
    }
    return Font::LoadFile(path);
}

}  // namespace

struct Font::Impl {
    // stb_truetype does not copy the font; `info` points into these bytes, so they must neither
    // change nor move while the font lives.
    std::vector<uint8_t> data;
    stbtt_fontinfo info;
};

// Defined here because destroying Impl needs its complete type.
Font::~Font() = default;

std::string Font::FindFontFile(const std::string& fileName) {
    // SDL may return null here, which leaves only the system folder to try. The string belongs to
    // the caller, hence SDL_free.
    if (char* base = SDL_GetBasePath()) {
        std::string path = std::string(base) + "fonts/" + fileName;
        SDL_free(base);
        if (FileExists(path)) return path;
    }
    std::string system = std::string(kSystemFontFolder) + fileName;
    return FileExists(system) ? system : std::string();
}

Font* Font::Default() {
    // Loaded on the first call and kept until the program exits. A failed load is kept as well:
    // later calls return null without trying again.
    static std::unique_ptr<Font> font = LoadDefault("DejaVuSans.ttf");
    return font.get();
}

Font* Font::DefaultBold() {
    static std::unique_ptr<Font> font = LoadDefault("DejaVuSans-Bold.ttf");
    return font.get();
}

std::unique_ptr<Font> Font::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open font file ", path);
        return nullptr;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromMemory(std::move(data), path);
}

std::unique_ptr<Font> Font::FromMemory(std::vector<uint8_t> data, const std::string& name) {
    std::unique_ptr<Font> font(new Font());
    if (!font->Init(std::move(data), name)) return nullptr;
    return font;
}

bool Font::Init(std::vector<uint8_t> data, const std::string& name) {
    impl_ = std::make_unique<Impl>();
    impl_->data = std::move(data);
    name_ = name;
    const unsigned char* bytes = impl_->data.data();
    // A TrueType file starts with a 12-byte header, so shorter data is turned down before its tag
    // is read.
    const int offset = impl_->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl_->info, bytes, offset)) {
        Log::Error("Not a TrueType font: ", name);
        return false;
    }
    // With 2048 units per em, an advance of 1024 is stored as 0.5 and gives 16 at size 32.
    emScale_ = stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    ascent_ = ascent * emScale_;
    descent_ = descent * emScale_;
    lineGap_ = gap * emScale_;
    metrics_.reserve(256);
    baked_.reserve(512);
    return true;
}

// A character the font lacks gets glyph index 0 and that glyph's advance, and is cached like the
// others.
const Font::Metrics& Font::MetricsFor(uint32_t codepoint) const {
    auto it = metrics_.find(codepoint);
    if (it != metrics_.end()) return it->second;
    const int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &advance, &lsb);
    return metrics_.emplace(codepoint, Metrics{index, advance * emScale_}).first->second;
}

bool Font::HasGlyph(uint32_t codepoint) const { return MetricsFor(codepoint).glyphIndex != 0; }

float Font::Advance(uint32_t codepoint, float size) const { return MetricsFor(codepoint).advance * size; }

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    const int a = MetricsFor(left).glyphIndex, b = MetricsFor(right).glyphIndex;
    if (a == 0 || b == 0) return 0.0f;
    return stbtt_GetGlyphKernAdvance(&impl_->info, a, b) * emScale_ * size;
}

int Font::pageCount() const { return TextureAtlas::Shared().pageCount(); }

RendererTexture& Font::page(int index) { return TextureAtlas::Shared().page(index); }

// 33 gives 40, exactly 12 gives 12, and anything above 160 gives 160.
int Font::BakeSizeFor(float pixels) {
    for (int size : kBakeSizes)
        if (pixels <= size) return size;
    return kBakeSizes[std::size(kBakeSizes) - 1];
}

// The box is measured in pixels at the rounded size, which `bakePixels` in the result reports: a
// request for 30 is baked at 32.
const BakedGlyph& Font::Glyph(uint32_t codepoint, int bakePixels) {
    bakePixels = BakeSizeFor(static_cast<float>(bakePixels));
    // Sizes end at 160 and so fit the low 16 bits: U+0041 at 32 gives 0x410020.
    const uint64_t key = (uint64_t(codepoint) << 16) | uint64_t(bakePixels);
    auto it = baked_.find(key);
    if (it != baked_.end()) return it->second;

    const Metrics& m = MetricsFor(codepoint);
    if (m.glyphIndex == 0 && codepoint > 0x20) Log::Warning("Font ", name_, " has no glyph for U+", std::hex, codepoint);
    BakedGlyph g;
    g.bakePixels = bakePixels;
    const float scale = emScale_ * bakePixels;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen position on the baseline with y pointing down, so `y0` is
    // negative for a glyph rising above it.
    stbtt_GetGlyphBitmapBox(&impl_->info, m.glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    TextureAtlas::Region region;
    // A space has an empty box: nothing is drawn, but its entry is still cached below.
    if (w > 0 && h > 0 && TextureAtlas::Shared().Allocate(w, h, kGlyphPadding, &region)) {
        const int page = region.page, px = region.x, py = region.y;
        scratch_.assign(static_cast<size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&impl_->info, scratch_.data(), w, h, w, scale, scale, m.glyphIndex);
        RendererTexture& tex = TextureAtlas::Shared().page(page);
        std::vector<uint8_t>& pixels = tex.pixels();
        for (int row = 0; row < h; ++row) {
            uint8_t* dst = &pixels[(static_cast<size_t>(py + row) * kPageSize + px) * 4];
            const uint8_t* src = &scratch_[static_cast<size_t>(row) * w];
            for (int col = 0; col < w; ++col) {
                // White throughout, with coverage only in alpha, so that filtering inside the box
                // does not darken the glyph's edges.
                dst[col * 4 + 0] = 255;
                dst[col * 4 + 1] = 255;
                dst[col * 4 + 2] = 255;
                dst[col * 4 + 3] = src[col];
            }
        }
        tex.MarkDirty(px, py, w, h);
        g.page = page;
        g.u0 = static_cast<float>(px) / kPageSize;
        g.v0 = static_cast<float>(py) / kPageSize;
        g.u1 = static_cast<float>(px + w) / kPageSize;
        g.v1 = static_cast<float>(py + h) / kPageSize;
        g.x0 = static_cast<float>(x0);
        g.y0 = static_cast<float>(y0);
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
    }
    return baked_.emplace(key, g).first->second;
}

}  // namespace gb
