/*
 * Draws a sprite in the world by turning its triangles into world-space vertices. AppendGeometry
 * keeps those vertices between frames and calls BuildGeometry again only when the SpriteDrawKey
 * differs.
 */
#include "platform/render/SpriteShape.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"

namespace gb {

void SpriteShape::SetSprite(const std::string& name) { sprite_.SetName(name); }

// Flips before the matrix is applied, so the sprite mirrors about its pivot. At 100 pixels per
// unit, x = 50 becomes 0.5, or -0.5 when flipped.
glm::vec2 SpriteShape::ToWorld(const glm::mat4& m, glm::vec2 p, float unitsPerSprite) const {
    p *= unitsPerSprite;
    if (flipX) p.x = -p.x;
    if (flipY) p.y = -p.y;
    const glm::vec4 w = m * glm::vec4(p, 0.0f, 1.0f);
    return {w.x, w.y};
}

void SpriteShape::BuildGeometry(std::vector<Vertex2D>& out) {
    const Sprite* s = sprite();
    if (!s) return;
    const glm::mat4 m = transform().localToWorld();
    const float k = 1.0f / s->pixelsPerUnit;
    for (const Vertex2D& v : s->triangles) out.push_back({ToWorld(m, v.position, k), v.color * color, {}});
}

Rect SpriteShape::SpriteBounds() {
    const Sprite* s = sprite();
    const glm::mat4 m = transform().localToWorld();
    if (!s || s->triangles.empty()) {
        const glm::vec3 p = transform().position();
        return Rect(p.x, p.y, 0.0f, 0.0f);
    }
    const float k = 1.0f / s->pixelsPerUnit;
    const glm::vec2 corners[4] = {{s->meshMin.x, s->meshMin.y}, {s->meshMax.x, s->meshMin.y},
                                  {s->meshMax.x, s->meshMax.y}, {s->meshMin.x, s->meshMax.y}};
    // All four corners are needed, since rotation or a flip can make any of them the extreme one.
    // A rotated sprite may get a box larger than its picture.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec2& c : corners) {
        const glm::vec2 w = ToWorld(m, c, k);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

void SpriteShape::AppendGeometry(Renderer& renderer) {
    if (color.a <= 0.0f) return;
    const SpriteDrawKey key(sprite(), transform().worldStamp(), color, 0.0f, flipX, flipY);
    if (!built_ || !(key == builtFrom_)) {
        // BuildGeometry only appends, so the old vertices must go first. Without a sprite the list
        // stays empty and nothing is submitted.
        vertices_.clear();
        BuildGeometry(vertices_);
        builtFrom_ = key;
        built_ = true;
    }
    if (!vertices_.empty()) renderer.Submit(drawState(), vertices_);
}

}  // namespace gb
