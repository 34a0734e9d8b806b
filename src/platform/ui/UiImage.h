// A picture in a UI rectangle: a vector sprite by name, or a plain colour
// when no sprite is named. Sprites with a border are nine-sliced so panels
// and buttons of any size keep their corner radius and outline width.
// A fill amount cuts the geometry for bars (horizontal or vertical) and
// cooldown wipes (radial, clockwise from twelve o'clock).
//
//     UiImage* wipe = obj->AddComponent<UiImage>();
//     wipe->SetSprite("skill_cooldown");
//     wipe->fillMethod = UiFillMethod::Radial360;
//     wipe->fillAmount = 0.25f;                 // a quarter left: top-right wedge
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/system/Geometry.h"
#include "platform/render/SpriteRef.h"
#include "platform/ui/UiGraphic.h"

namespace gb {

class Sprite;

enum class UiFillMethod : uint8_t {
    /// The whole picture.
    None = 0,
    /// From the left edge (or the right one with `fillFromEnd`).
    Horizontal = 1,
    /// From the bottom edge (or the top one with `fillFromEnd`).
    Vertical = 2,
    /// A wedge from straight up, clockwise unless `fillClockwise` is false.
    Radial360 = 3,
};

class UiImage : public UiGraphic {
public:
    /// Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;
    /// Nine-slice sprites that have a border (otherwise they stretch).
    bool sliced = true;
    /// Canvas pixels per sprite unit for the unstretched borders.
    float borderScale = 1.0f;
    UiFillMethod fillMethod = UiFillMethod::None;
    /// 0 (nothing) .. 1 (everything); ignored with UiFillMethod::None.
    float fillAmount = 1.0f;
    bool fillFromEnd = false;
    bool fillClockwise = true;

    /// Names the sprite to show; "" shows a plain rectangle of `color`.
    void SetSprite(const std::string& name);
    const std::string& spriteName() const { return sprite_.name(); }
    /// The sprite, or null (no name, or an unknown one).
    const Sprite* sprite() { return sprite_.Get(); }
    /// The sprite's nominal size, or the current one without a sprite.
    glm::vec2 NativeSize();
    /// Sizes the element's rectangle to the sprite's nominal size.
    void SetNativeSize();

    /// The picture's triangles for `rect` in unscaled canvas space (no group
    /// alpha, no element scale), fill applied. Appends to `out`.
    void BuildGeometry(const Rect& rect, Color tint, std::vector<Vertex2D>& out);

    void AppendUi(Renderer& renderer, const DrawState& state, const UiRect& rect, float alpha) override;

private:
    // Everything the drawn triangles depend on: while it stays the same, the
    // last frame's triangles are submitted again as they are.
    struct Shape {
        const Sprite* sprite = nullptr;
        const Vertex2D* triangles = nullptr;  // a sprite replaced in place brings new ones
        size_t triangleCount = 0;
        bool named = false;
        Rect rect;
        Color tint;
        glm::mat2 toCanvas{1.0f};
        glm::vec2 offset{0.0f};
        bool preserveAspect = false;
        bool sliced = false;
        float borderScale = 0.0f;
        UiFillMethod fillMethod = UiFillMethod::None;
        float fillAmount = 0.0f;
        bool fillFromEnd = false;
        bool fillClockwise = false;
        bool operator==(const Shape& o) const;
    };

    SpriteRef sprite_;
    std::vector<Vertex2D> base_;
    std::vector<Vertex2D> filled_;
    Shape built_;
    bool hasBuilt_ = false;
};

}  // namespace gb
