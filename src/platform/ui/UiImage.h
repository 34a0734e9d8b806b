// A picture in a UI rectangle: a vector sprite by name, or a plain colour
// when no sprite is named. Sprites with a border are nine-sliced so panels
// and buttons of any size keep their corner radius and outline width.
// A fill amount cuts the geometry for bars (horizontal or vertical) and
// cooldown wipes (radial, clockwise from twelve o'clock). Sprites draw from
// their pixels in the shared atlas (rendered once at the size shown), so a
// detailed icon costs a few quads a frame and shares the batch with text.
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
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRef.h"
#include "platform/ui/UiGraphic.h"

namespace gb {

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
    /// alpha, no element scale), fill applied. Appends to `out`. With
    /// `pixels`, the sprite's pixels in the atlas, the picture is textured
    /// quads over them (nine quads for a sliced sprite) instead of its
    /// vector triangles.
    void BuildGeometry(const Rect& rect, Color tint, std::vector<Vertex2D>& out,
                       const SpriteAtlas::Entry* pixels = nullptr);
    /// Window pixels per sprite unit (x, y) the sprite shows at when drawn
    /// into `rect` with `windowPixelsPerCanvasPixel`.
    glm::vec2 PixelsPerSpriteUnit(const Rect& rect, float windowPixelsPerCanvasPixel);

    void AppendUi(Renderer& renderer, const DrawState& state, const UiRect& rect, float alpha) override;

private:
    // The rectangle the picture fills inside `rect` (smaller with preserveAspect).
    Rect FittedBox(const Rect& rect);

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
        const SpriteAtlas::Entry* pixels = nullptr;
        bool operator==(const Shape& o) const;
    };

    // Frames a translucent tint must hold before the sprite's pixels are made with it.
    static constexpr int kSteadyAlphaFrames = 10;

    SpriteRef sprite_;
    float lastAlpha_ = 1.0f;
    int steadyAlphaFrames_ = 0;
    std::vector<Vertex2D> base_;
    std::vector<Vertex2D> filled_;
    Shape built_;
    bool hasBuilt_ = false;
};

}  // namespace gb
