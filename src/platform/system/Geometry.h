// Plain drawing data shared by everything that produces or draws triangles:
// the skeleton runtime, vector sprites, text and the renderer.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace gb {

/// Linear RGBA colour, each channel 0 to 1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    /// From 0xRRGGBBAA.
    static constexpr Color FromHex(uint32_t rgba) {
        return Color(((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
                     (rgba & 0xFF) / 255.0f);
    }
    constexpr Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static constexpr Color White() { return Color(1, 1, 1, 1); }
    static constexpr Color Black() { return Color(0, 0, 0, 1); }
    static constexpr Color Clear() { return Color(0, 0, 0, 0); }
};

/// One vertex of a 2D triangle: position (world units or canvas pixels,
/// depending on the layer), colour and texture coordinate.
struct Vertex2D {
    glm::vec2 position{0.0f};
    Color color;
    glm::vec2 uv{0.0f};
};

}  // namespace gb
