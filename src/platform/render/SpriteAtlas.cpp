/*
 * Turns vector sprites into blocks of pixels in shared texture pages and remembers where each
 * block sits. Find rounds the drawing scale with Quantize, looks for an entry with the same
 * sprite, scale steps and alpha, and on a miss allocates a block and has Rasterize fill it
 * directly in the page's memory. Drawers then map sprite points to texture coordinates through the
 * entry's Uv. Failed attempts are stored too, so a sprite that got no block costs one lookup per
 * call afterwards. The entries have no lock, so calls to Find must not overlap.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/TextureAtlas.h"
#include "platform/system/Log.h"

namespace gb {

namespace {

// Scales step by a quarter octave (19 %): fine enough that a picture is never
// drawn much smaller than its pixels, coarse enough that a tweened size
// reuses them.
constexpr float kStepsPerOctave = 4.0f;
// Transparent pixels around the picture so filtering fades its edge out.
constexpr int kMargin = 1;
// Space between blocks of the atlas, so filtering never reaches a neighbour.
constexpr int kPadding = 1;
// Bigger pictures are drawn as triangles: a block this size is an eighth
// of a page already.
constexpr int kMaxSide = 1024;
constexpr int kSamples = 2;  // per pixel along each axis

}  // namespace

// Sprite space has y up and the page has y down, hence the swapped subtraction for y. With
// topLeft.y = 50 and a scale of 2, a point at y = 40 lies 20 pixels below origin.y.
glm::vec2 SpriteAtlas::Entry::Uv(glm::vec2 p) const {
    const float k = 1.0f / static_cast<float>(TextureAtlas::kPageSize);
    return {(static_cast<float>(origin.x) + (p.x - topLeft.x) * scale.x) * k,
            (static_cast<float>(origin.y) + (topLeft.y - p.y) * scale.y) * k};
}

SpriteAtlas& SpriteAtlas::Shared() {
    static SpriteAtlas atlas;
    return atlas;
}

// Collisions cost only time, since Key's operator== compares every field.
size_t SpriteAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.sprite);
    h ^= std::hash<const void*>()(k.triangles) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<uint64_t>()(k.serial) + 0x9e3779b9 + (h << 6) + (h >> 2);
    h ^= std::hash<int64_t>()((int64_t(k.qx) << 40) ^ (int64_t(k.qy) << 16) ^ k.alpha) + 0x9e3779b9 + (h << 6) +
         (h >> 2);
    return h;
}

// Rounds up in log2 space: 1.1 has log2 0.1375, times 4 is 0.55, which becomes step 1 and a scale
// of 2^0.25, about 1.19. The small subtraction keeps a scale already on a step from jumping to the
// next through float error. Zero, negative and NaN scales give 0, which Find answers with null.
float SpriteAtlas::Quantize(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0.0f)) return 0.0f;
    const float step = std::ceil(std::log2(pixelsPerUnit) * kStepsPerOctave - 1e-4f);
    return std::exp2(step / kStepsPerOctave);
}

const SpriteAtlas::Entry* SpriteAtlas::Find(const Sprite& sprite, glm::vec2 pixelsPerUnit, float alpha) {
    if (sprite.triangles.empty()) return nullptr;
    const glm::vec2 q(Quantize(pixelsPerUnit.x), Quantize(pixelsPerUnit.y));
    if (!(q.x > 0.0f) || !(q.y > 0.0f)) return nullptr;
    // Scales are stored as whole step numbers, so equal steps match without relying on exact
    // floats. The serial tells a replaced sprite from the old one at the same address; the old
    // one's entries stay in the map.
    const Key key{&sprite, sprite.triangles.data(), sprite.serial,
                  static_cast<int32_t>(std::lround(std::log2(q.x) * kStepsPerOctave)),
                  static_cast<int32_t>(std::lround(std::log2(q.y) * kStepsPerOctave)),
                  static_cast<int32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f))};
    auto it = entries_.find(key);
    // A page of -1 marks an earlier attempt that failed.
    if (it != entries_.end()) return it->second.page >= 0 ? &it->second : nullptr;

    Entry entry;
    const glm::vec2 extent = (sprite.meshMax - sprite.meshMin) * q;
    // An extent of 118.9 pixels needs 119, plus a margin on both sides: 121. The size limit below
    // counts the margins.
    const int width = static_cast<int>(std::ceil(extent.x)) + 2 * kMargin;
    const int height = static_cast<int>(std::ceil(extent.y)) + 2 * kMargin;
    TextureAtlas& atlas = TextureAtlas::Shared();
    TextureAtlas::Region region;
    if (width > kMaxSide || height > kMaxSide || !atlas.Allocate(width, height, kPadding, &region)) {
        // An oversized picture takes the same way out without the warning, which is about space
        // only.
        if (width <= kMaxSide && height <= kMaxSide && !warnedFull_) {
            warnedFull_ = true;
            Log::Warning("The sprite atlas is full; further sprites draw as triangles");
        }
        entries_[key] = entry;  // remembered, so the next frame does not try again
        return nullptr;
    }
    entry.page = region.page;
    entry.scale = q;
    // One margin pixel is 1/q sprite units, so the corner moves left and up by that much.
    entry.topLeft = {sprite.meshMin.x - kMargin / q.x, sprite.meshMax.y + kMargin / q.y};
    entry.origin = {region.x, region.y};
    entry.size = {width, height};
    RendererTexture& page = atlas.page(region.page);
    const int stride = page.width() * 4;
    uint8_t* start = page.pixels().data() + static_cast<size_t>(region.y) * stride + static_cast<size_t>(region.x) * 4;
    // Uses the key's rounded alpha, not the argument, so the pixels don't depend on which of the
    // callers sharing this key came first.
    Rasterize(sprite.triangles, entry.topLeft, q, width, height, start, stride, key.alpha / 255.0f);
    page.MarkDirty(region.x, region.y, width, height);
    // An unordered_map keeps its elements in place when it grows, so entry pointers handed out
    // earlier stay valid.
    return &(entries_[key] = entry);
}

// Blends the triangles into a float buffer of samples, then averages the samples into bytes. Every
// pixel of the block is written, so what it held before does not matter; bytes of a row beyond
// width * 4 are left alone.
void SpriteAtlas::Rasterize(const std::vector<Vertex2D>& triangles, glm::vec2 topLeft, glm::vec2 scale, int width,
                            int height, uint8_t* rgba, int stride, float alphaScale) {
    const int sw = width * kSamples, sh = height * kSamples;
    // Premultiplied colour per sample, so "over" is one multiply-add.
    static thread_local std::vector<float> samples;
    samples.assign(static_cast<size_t>(sw) * sh * 4, 0.0f);
    const glm::vec2 k = scale * static_cast<float>(kSamples);
    auto toSamples = [&](glm::vec2 p) { return glm::vec2((p.x - topLeft.x) * k.x, (topLeft.y - p.y) * k.y); };

    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        glm::vec2 a = toSamples(triangles[t].position), b = toSamples(triangles[t + 1].position);
        glm::vec2 c = toSamples(triangles[t + 2].position);
        Color ca = triangles[t].color, cb = triangles[t + 1].color, cc = triangles[t + 2].color;
        // Twice the signed area. Near zero the triangle is dropped, as its inverse is needed
        // below; a negative value means the opposite winding, and swapping two corners along with
        // their colours makes the edge functions positive inside.
        float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-8f) continue;
        if (area < 0.0f) {
            std::swap(b, c);
            std::swap(cb, cc);
            area = -area;
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(sw - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(sh - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        const float inv = 1.0f / area;
        // Edge functions; a sample on an edge shared by two triangles goes to
        // one of them only (the edge's "top-left" side), so seams between the
        // triangles of a see-through shape are not drawn twice.
        auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 s) { return (q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x); };
        // After the swap above, neighbours walk a shared edge in opposite directions, and this
        // test holds for just one of the two.
        auto topLeftEdge = [](glm::vec2 p, glm::vec2 q) { return (p.y == q.y && q.x < p.x) || q.y < p.y; };
        auto inside = [](float w, bool owns) { return w > 0.0f || (w == 0.0f && owns); };
        const bool ownA = topLeftEdge(b, c), ownB = topLeftEdge(c, a), ownC = topLeftEdge(a, b);
        for (int y = y0; y <= y1; ++y) {
            float* row = &samples[static_cast<size_t>(y) * sw * 4];
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 s(x + 0.5f, y + 0.5f);
                const float wa = edge(b, c, s), wb = edge(c, a, s), wc = edge(a, b, s);
                if (!inside(wa, ownA) || !inside(wb, ownB) || !inside(wc, ownC)) continue;
                // The three edge values add up to the area, so these weights add up to 1 and blend
                // the corner colours.
                const float la = wa * inv, lb = wb * inv, lc = wc * inv;
                const float alpha = std::clamp((ca.a * la + cb.a * lb + cc.a * lc) * alphaScale, 0.0f, 1.0f);
                if (alpha <= 0.0f) continue;
                const float r = ca.r * la + cb.r * lb + cc.r * lc;
                const float g = ca.g * la + cb.g * lb + cc.g * lc;
                const float bl = ca.b * la + cb.b * lb + cc.b * lc;
                float* d = row + x * 4;
                // Two layers of red at alpha 0.5 give 0.5, then 0.5 + 0.5 * 0.5 = 0.75, in both
                // red and alpha.
                const float keep = 1.0f - alpha;
                d[0] = r * alpha + d[0] * keep;
                d[1] = g * alpha + d[1] * keep;
                d[2] = bl * alpha + d[2] * keep;
                d[3] = alpha + d[3] * keep;
            }
        }
    }
    // Box-filter the samples down to pixels and store straight alpha.
    constexpr float kShare = 1.0f / (kSamples * kSamples);
    for (int y = 0; y < height; ++y) {
        uint8_t* out = rgba + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < kSamples; ++j) {
                const float* s = &samples[(static_cast<size_t>(y * kSamples + j) * sw + x * kSamples) * 4];
                for (int i = 0; i < kSamples; ++i)
                    for (int ch = 0; ch < 4; ++ch) sum[ch] += s[i * 4 + ch];
            }
            const float a = sum[3] * kShare;
            uint8_t* p = out + x * 4;
            // Also keeps the division by sum[3] below away from zero.
            if (a <= 0.0f) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            // Dividing by the summed alpha undoes the premultiplication. With one of four samples
            // opaque red, red is 1 / 1 = 255 and alpha 0.25 = 64; averaging the red instead would
            // darken the edges.
            for (int ch = 0; ch < 3; ++ch)
                p[ch] = static_cast<uint8_t>(std::clamp(sum[ch] / sum[3], 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
}

}  // namespace gb
