// A vector sprite: flat shapes with fills, gradients and dark outlines,
// tessellated once when its file loads. UI images draw it stretched (or
// nine-sliced) into their rectangle; SpriteShape draws it in the world.
//
// Sprite files live in assets/ui/ and hold one sprite or a list of them:
//
//     { "sprites": [ {
//         "name": "btn_green",
//         "size": [240, 96],            // sprite units; on the canvas one unit is one pixel
//         "pivot": [0.5, 0.5],          // 0..1 from the bottom-left
//         "pixelsPerUnit": 100,         // sprite units per world unit (SpriteShape)
//         "border": [36, 36, 36, 36],   // left, top, right, bottom kept unstretched
//         "shapes": [
//           { "type": "roundedRect", "width": 232, "height": 88, "cornerRadius": 30,
//             "fill": "#2E9A3C", "gradient": "#7EE07A", "outline": 4, "outlineColor": "#14201A" } ] } ] }
//
// Shape space is y up with the origin at the pivot. Shape types: "polygon"
// (points), "ellipse" (width, height or radius), "capsule", "roundedRect"
// (cornerRadius), "star" (corners, radius, innerRadius) and "ring" (radius,
// thickness). Every shape takes offset, rotation (degrees, counter-clockwise),
// scale, fill, gradient (the colour at the top; fill is the bottom),
// gradientFrom / gradientTo (explicit points), outline and outlineColor.
// Shapes draw in the order listed, later ones on top.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/system/Geometry.h"

namespace gb {

class Sprite {
public:
    std::string name;
    /// The file the sprite came from (for messages).
    std::string file;
    /// Nominal size in sprite units.
    glm::vec2 size{100.0f, 100.0f};
    /// 0..1 of the size from the bottom-left; shape coordinates are relative to it.
    glm::vec2 pivot{0.5f, 0.5f};
    /// Sprite units per world unit when drawn in the world.
    float pixelsPerUnit = 100.0f;
    /// Left, top, right, bottom margins (sprite units) that nine-slicing
    /// keeps at their natural size while the middle stretches.
    glm::vec4 border{0.0f};
    /// Triangles in sprite space (y up, origin at the pivot), three vertices each.
    std::vector<Vertex2D> triangles;
    /// Set anew each time the library takes the sprite in (added or replaced),
    /// so caches of its pixels can tell a new sprite at an old address.
    uint64_t serial = 0;

    /// Bottom-left and top-right of the nominal rectangle, sprite space.
    glm::vec2 RectMin() const { return -pivot * size; }
    glm::vec2 RectMax() const { return (glm::vec2(1.0f) - pivot) * size; }
    bool HasBorder() const { return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f; }
    /// Bounds of the tessellated triangles (outlines may reach past the rectangle).
    glm::vec2 meshMin{0.0f};
    glm::vec2 meshMax{0.0f};

    /// Reads a sprite file. Good sprites are appended to `out`; each bad one
    /// is skipped with an entry in `errors` naming `fileLabel` and the field
    /// ("ui/hud.json: sprites[2].shapes[0].fill: …"). Returns false when
    /// anything was wrong.
    static bool ParseFile(const std::string& text, const std::string& fileLabel,
                          std::vector<std::unique_ptr<Sprite>>& out, std::vector<std::string>* errors);
};

/// What a drawer built a sprite's world-space triangles from. It keeps the
/// last one and builds again only when the key of this frame differs.
struct SpriteDrawKey {
    const Sprite* sprite = nullptr;
    const Vertex2D* triangles = nullptr;  // a sprite replaced in place brings new ones
    uint64_t transformStamp = 0;
    Color color = Color::White();
    float amount = 0.0f;  // what else shapes the triangles (the shown part of a clipped bar)
    bool flipX = false;
    bool flipY = false;

    SpriteDrawKey() = default;
    SpriteDrawKey(const Sprite* s, uint64_t stamp, Color tint, float shapeAmount = 0.0f, bool flippedX = false,
                  bool flippedY = false)
        : sprite(s), triangles(s ? s->triangles.data() : nullptr), transformStamp(stamp), color(tint),
          amount(shapeAmount), flipX(flippedX), flipY(flippedY) {}
    bool operator==(const SpriteDrawKey& o) const {
        return sprite == o.sprite && triangles == o.triangles && transformStamp == o.transformStamp &&
               color == o.color && amount == o.amount && flipX == o.flipX && flipY == o.flipY;
    }
};

}  // namespace gb
