// Draws a vector sprite on a world object with everything right of a cut
// line removed: `clip` 1 shows the whole sprite, 0.5 its left half, 0
// nothing. The cut runs through the sprite's drawn bounds, so a rounded bar
// keeps its rounded left end and is cut square on the right, the way a
// draining health bar should look. Triangles are clipped, not squashed.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/render/Drawable.h"
#include "platform/system/Geometry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRef.h"

namespace gb {

class SpriteClipping : public Component, public Drawable {
public:
    SpriteClipping() { SetDrawLayer(RenderLayer::World); }

    /// Shown fraction of the sprite's width from its left edge, 0 to 1
    /// (values outside are clamped when drawn).
    float clip = 1.0f;
    Color color = Color::White();

    void SetSprite(const std::string& name);
    const std::string& spriteName() const { return sprite_.name(); }
    /// The sprite, or null (none named, or an unknown name).
    const Sprite* sprite() { return sprite_.Get(); }

    /// The clipped world-space triangles of this frame, appended to `out`.
    void BuildGeometry(std::vector<Vertex2D>& out);
    void AppendGeometry(Renderer& renderer) override;

protected:
    void OnEnabled() override { SetDrawing(true); }
    void OnDisabled() override { SetDrawing(false); }

private:
    SpriteRef sprite_;
    // The last frame's triangles and what they were built from: a bar that
    // neither moved nor changed submits them again as they are.
    std::vector<Vertex2D> vertices_;
    SpriteDrawKey builtFrom_;
    bool built_ = false;
};

}  // namespace gb
