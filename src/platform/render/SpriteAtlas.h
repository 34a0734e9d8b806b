// Vector sprites rendered once into pixels of the shared TextureAtlas, so a
// picture of a thousand triangles draws as a few textured quads. A sprite is
// rendered at the scale it is drawn at, rounded up to the next step of a
// quarter octave, so an element that grows or shrinks by a few per cent (a
// button's press, a pop-in) keeps using the same pixels.
//
// Rendering happens on the CPU, with four samples a pixel: the edges come
// out smoother than the GPU's bare triangles and every backend (window,
// browser, software, headless) draws the same pixels.
//
//     const SpriteAtlas::Entry* e = SpriteAtlas::Shared().Find(*sprite, pixelsPerUnit);
//     if (e) { uv of a sprite-space point p: e->Uv(p); texture: TextureAtlas::Shared().page(e->page) }
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"

namespace gb {

class SpriteAtlas {
public:
    /// Where one sprite's pixels are.
    struct Entry {
        /// TextureAtlas page.
        int page = -1;
        /// The sprite-space point at the top-left corner of the pixels.
        glm::vec2 topLeft{0.0f};
        /// Pixels per sprite unit, along x and y.
        glm::vec2 scale{1.0f};
        /// Top-left pixel of the block in the page, and its size in pixels.
        glm::ivec2 origin{0};
        glm::ivec2 size{0};
        /// The sprite-space point at the bottom-right corner of the pixels.
        glm::vec2 BottomRight() const { return topLeft + glm::vec2(size.x / scale.x, -size.y / scale.y); }
        /// Texture coordinates of sprite-space point `p` (y up).
        glm::vec2 Uv(glm::vec2 p) const;
    };

    static SpriteAtlas& Shared();

    /// The pixels of `sprite` for drawing at `pixelsPerUnit` window pixels per
    /// sprite unit (x and y), rendering them now if needed; null when the
    /// picture is too large or the atlas is full (draw the triangles then).
    /// `alpha` below 1 renders every triangle that much more transparent, as
    /// a translucent tint does to triangles blended one by one: drawn opaque,
    /// such pixels look exactly like those triangles over any background.
    const Entry* Find(const Sprite& sprite, glm::vec2 pixelsPerUnit, float alpha = 1.0f);

    /// The scale a sprite drawn at `pixelsPerUnit` is rendered at.
    static float Quantize(float pixelsPerUnit);

    /// Renders `triangles` (sprite space, y up) into `rgba` (`width` × `height`,
    /// row-major, top row first, straight alpha, `stride` bytes a row), with
    /// sprite point `topLeft` at the top-left corner and `scale` pixels per
    /// unit, each triangle's alpha times `alpha`. Four samples a pixel; later
    /// triangles draw over earlier ones.
    static void Rasterize(const std::vector<Vertex2D>& triangles, glm::vec2 topLeft, glm::vec2 scale, int width,
                          int height, uint8_t* rgba, int stride, float alpha = 1.0f);

    /// Sprites rendered so far (all scales).
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        const Sprite* sprite;
        const Vertex2D* triangles;
        uint64_t serial;
        int32_t qx, qy;
        int32_t alpha;  // 0..255
        bool operator==(const Key& o) const {
            return sprite == o.sprite && triangles == o.triangles && serial == o.serial && qx == o.qx && qy == o.qy && alpha == o.alpha;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    std::unordered_map<Key, Entry, KeyHash> entries_;
    bool warnedFull_ = false;
};

}  // namespace gb
