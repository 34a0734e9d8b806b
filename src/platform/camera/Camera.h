// The engine camera: an orthographic 2D view of the world. Its object's
// position is the view centre; `zoom` scales the visible area, and zoom 1
// shows 7.2 world units high and as wide as the screen's shape (12.8 at 16:9). The renderer draws the world
// through Camera::Main(); the camera framework (CameraRig and its
// extensions) is what moves and zooms it during play.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/window/RendererTypes.h"

namespace gb {

/// An axis-aligned rectangle in world units (y up).
struct WorldRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    /// The same area as a drawing rectangle (corner, width, height).
    Rect ToRect() const { return Rect(min.x, min.y, width(), height()); }
    bool Contains(const glm::vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class Camera : public Component {
public:
    /// World units visible across the view at zoom 1 on a 16:9 screen (wider
    /// screens see more; ViewSize() gives the width of this one).
    static constexpr float kViewWidth = 12.8f;
    /// World units visible up the view at zoom 1.
    static constexpr float kViewHeight = 7.2f;
    /// Smallest zoom the view honours; anything lower (or not a number) is read as this.
    static constexpr float kMinZoom = 0.01f;

    Camera();
    ~Camera() override;

    /// Orthographic zoom: 1 shows kViewHeight high, 2 twice as much
    /// in each direction, 0.5 half as much.
    float zoom = 1.0f;
    /// Marks the camera Main() prefers over the others.
    bool isMain = false;

    /// The camera marked `isMain` that is active and enabled, else the first
    /// active and enabled camera (in creation order), else null.
    static Camera* Main();

    /// The zoom actually used for the view (`zoom`, kept above kMinZoom).
    float EffectiveZoom() const;
    /// View centre in world units (the object's world x and y).
    glm::vec2 Center() const;
    /// Visible width and height in world units.
    glm::vec2 ViewSize() const;
    /// The visible world rectangle.
    WorldRect ViewRect() const;
    /// World point to viewport coordinates: (0, 0) is the bottom-left corner
    /// of the view, (1, 1) the top-right; points outside the view fall outside 0..1.
    glm::vec2 WorldToViewport(const glm::vec2& world) const;
    /// Viewport coordinates (as above) back to a world point.
    glm::vec2 ViewportToWorld(const glm::vec2& viewport) const;
};

}  // namespace gb
