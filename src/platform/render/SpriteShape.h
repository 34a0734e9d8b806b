// Draws a vector sprite on a world object (coins, dropped items, background
// props): the sprite's units become world units through its pixelsPerUnit,
// and the object's transform places, turns and scales it. Colour tints it;
// flips mirror it about its pivot.
//
//     SpriteShape* coin = obj->AddComponent<SpriteShape>();
//     coin->SetSprite("icon_coin");
//     coin->SetSortingOrder(20);
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRef.h"
#include "platform/render/Drawable.h"
#include "platform/system/Geometry.h"
#include "platform/window/RendererTypes.h"

namespace gb {

class SpriteShape : public Component, public Drawable {
public:
    SpriteShape() { SetDrawLayer(RenderLayer::World); }

    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void SetSprite(const std::string& name);
    const std::string& spriteName() const { return sprite_.name(); }
    /// The sprite, or null (none named, or an unknown name).
    const Sprite* sprite() { return sprite_.Get(); }

    /// World-space bounds of what is drawn (empty rect at the object's
    /// position when there is no sprite). y up: `y` is the bottom edge.
    Rect SpriteBounds();

    /// The world-space triangles of this frame (appended to `out`).
    void BuildGeometry(std::vector<Vertex2D>& out);
    void AppendGeometry(Renderer& renderer) override;

protected:
    void OnEnabled() override { SetDrawing(true); }
    void OnDisabled() override { SetDrawing(false); }

private:
    glm::vec2 ToWorld(const glm::mat4& m, glm::vec2 spritePoint, float unitsPerSprite) const;

    SpriteRef sprite_;
    // The last frame's triangles and what they were built from: a sprite that
    // neither moved nor changed submits them again as they are.
    std::vector<Vertex2D> vertices_;
    SpriteDrawKey builtFrom_;
    bool built_ = false;
};

}  // namespace gb
