/*
 * Cuts a sprite's triangles at a vertical line in the sprite's own space, then scales, places and
 * tints what is left. AppendGeometry keeps the result and calls BuildGeometry again only when the
 * sprite, transform stamp, colour or clip differs from the last build.
 */
#include "enemies/SpriteClipping.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace gb {

namespace {

Vertex2D Lerp(const Vertex2D& a, const Vertex2D& b, float t) {
    Vertex2D v;
    v.position = a.position + (b.position - a.position) * t;
    v.color = Color(a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                    a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t);
    v.uv = a.uv + (b.uv - a.uv) * t;
    return v;
}

// Keeps the part of triangle `tri` with x <= cut (one Sutherland-Hodgman
// pass): at most a quad, written as up to two triangles.
void ClipTriangle(const Vertex2D* tri, float cut, std::vector<Vertex2D>& out) {
    Vertex2D poly[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const Vertex2D& a = tri[i];
        const Vertex2D& b = tri[(i + 1) % 3];
        const bool aIn = a.position.x <= cut;
        const bool bIn = b.position.x <= cut;
        if (aIn) poly[n++] = a;
        // An edge that crosses the cut adds its crossing point; from x 0 to 4 with the cut at 1, t
        // is 0.25. The ends lie on different sides, so the divisor is not zero.
        if (aIn != bIn && n < 4) poly[n++] = Lerp(a, b, (cut - a.position.x) / (b.position.x - a.position.x));
    }
    for (int i = 1; i + 1 < n; ++i) {
        out.push_back(poly[0]);
        out.push_back(poly[i]);
        out.push_back(poly[i + 1]);
    }
}

}  // namespace

void SpriteClipping::SetSprite(const std::string& name) { sprite_.SetName(name); }

void SpriteClipping::BuildGeometry(std::vector<Vertex2D>& out) {
    const Sprite* s = sprite();
    const float shown = std::clamp(clip, 0.0f, 1.0f);
    if (!s || shown <= 0.0f) return;
    // Measured before the pixelsPerUnit scaling: bounds of -50 to 50 with a quarter shown put the
    // cut at -25.
    const float cut = s->meshMin.x + (s->meshMax.x - s->meshMin.x) * shown;
    const glm::mat4 m = transform().localToWorld();
    const float k = 1.0f / s->pixelsPerUnit;
    const size_t first = out.size();
    for (size_t i = 0; i + 2 < s->triangles.size(); i += 3) ClipTriangle(&s->triangles[i], cut, out);
    // Vertices before `first` belong to the caller and must not be transformed again.
    for (size_t i = first; i < out.size(); ++i) {
        const glm::vec4 w = m * glm::vec4(out[i].position * k, 0.0f, 1.0f);
        out[i].position = {w.x, w.y};
        out[i].color = out[i].color * color;
    }
}

void SpriteClipping::AppendGeometry(Renderer& renderer) {
    if (color.a <= 0.0f) return;
    const SpriteDrawKey key(sprite(), transform().worldStamp(), color, clip);
    if (!built_ || !(key == builtFrom_)) {
        vertices_.clear();
        BuildGeometry(vertices_);
        builtFrom_ = key;
        built_ = true;
    }
    if (!vertices_.empty()) renderer.Submit(drawState(), vertices_);
}

}  // namespace gb
