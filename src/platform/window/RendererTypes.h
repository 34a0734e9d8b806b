// Small value types shared by the renderer, the video backends, text and the
// pointer mapping: rectangles, layers, blend modes and the state a batch of
// triangles is drawn with.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace gb {

/// Names a texture inside one video backend; 0 means "no texture" (the
/// triangles are drawn with their vertex colours only).
using TextureId = uint32_t;

/// Axis-aligned rectangle in floating-point units (canvas pixels, world
/// units or window pixels, depending on where it is used). `x`, `y` is the
/// corner with the smallest coordinates.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included on the low side, excluded on the high side, so two
    /// rectangles that share an edge never both contain a point.
    constexpr bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

/// Whole-pixel rectangle of the window's drawable area, y down.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

/// Drawing layers, drawn in this order each frame.
enum class RenderLayer : uint8_t {
    /// World units, y up, seen through the camera's view.
    World = 0,
    /// The UI canvas: 1920 × 1080 reference pixels, y down.
    Canvas = 1,
    /// Popups and full-screen overlays above the canvas, same units as Canvas.
    Overlay = 2,
};
inline constexpr int kRenderLayerCount = 3;

enum class BlendMode : uint8_t {
    /// Ordinary transparency.
    Alpha = 0,
    /// Adds light: glows, sparks and hit flashes.
    Additive = 1,
};

/// Everything a submitted run of triangles is drawn with besides its vertices.
/// Triangles are drawn by layer, then `order` (low first), then submission.
struct DrawState {
    RenderLayer layer = RenderLayer::World;
    /// Sorting order inside the layer; higher draws on top.
    int order = 0;
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    /// When set, drawing is cut to `clipRect`, given in the layer's units.
    bool clip = false;
    Rect clipRect;

    constexpr DrawState() = default;
    constexpr DrawState(RenderLayer layer_, int order_ = 0, TextureId texture_ = 0)
        : layer(layer_), order(order_), texture(texture_) {}
};

}  // namespace gb
