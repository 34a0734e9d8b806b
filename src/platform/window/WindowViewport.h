// How the three coordinate spaces of a frame relate:
//   window pixels  the drawable area of the window (or offscreen surface), y down;
//   canvas pixels  the UI's space, y down: always 1080 rows high, scaled to the
//                  window's height, and as wide as the window's shape makes it
//                  (1440 at 4:3, 1920 at 16:9, 2520 at 21:9). Only shapes
//                  beyond those get black bars;
//   world units    y up, seen through a view (centre, zoom) that spans 7.2
//                  units high at zoom 1 (12.8 wide at 16:9, more on wider
//                  screens) and proportionally more above it.
// The safe area is the part of the canvas clear of a notch or rounded
// corners; the UI keeps its elements inside it.
// The render system keeps Main() in step with the window and the camera, so
// pointer input and UI hit tests use the mapping the last frame was drawn with.
#pragma once

#include <glm/glm.hpp>

#include "platform/window/RendererTypes.h"

namespace gb {

class WindowViewport {
public:
    /// The canvas at the 16:9 reference shape; its height holds at every shape.
    static constexpr float kCanvasWidth = 1920.0f;
    static constexpr float kCanvasHeight = 1080.0f;
    /// The narrowest and widest canvases (4:3 and 21:9); other shapes get bars.
    static constexpr float kMinCanvasWidth = 1440.0f;
    static constexpr float kMaxCanvasWidth = 2520.0f;
    /// World units across the view at zoom 1 at the reference shape.
    static constexpr float kWorldViewWidth = 12.8f;
    static constexpr float kWorldViewHeight = 7.2f;
    /// Canvas pixels per world unit at zoom 1 (1080 / 7.2).
    static constexpr float kCanvasPixelsPerUnit = kCanvasHeight / kWorldViewHeight;

    /// Starts as a 1920 × 1080 window showing the world around (0, 0) at zoom 1,
    /// which makes window and canvas pixels the same (what headless runs use
    /// unless given another size).
    WindowViewport();

    /// The mapping the game draws and reads pointers with.
    static WindowViewport& Main();

    /// Drawable size in pixels. Sizes below 1 are taken as 1.
    void SetWindowSize(glm::ivec2 size);
    glm::ivec2 windowSize() const { return windowSize_; }
    /// The area the canvas fills: the whole window from 4:3 to 21:9; beyond
    /// those shapes the rest of the window is bars.
    const PixelRect& letterbox() const { return letterbox_; }
    /// The canvas's size in canvas pixels (1080 high; width from the shape).
    glm::vec2 canvasSize() const { return canvasSize_; }
    /// The part of the canvas inside the safe area, canvas pixels.
    Rect SafeCanvasRect() const;
    /// Window pixels per canvas pixel (x and y differ only by rounding).
    glm::vec2 canvasScale() const { return canvasScale_; }

    /// Window pixels at each edge that the UI keeps clear of (a notch, rounded
    /// corners, a home bar): x = left, y = top, z = right, w = bottom. The
    /// backgrounds still reach the edges.
    void SetSafeInsets(glm::ivec4 insets);
    glm::ivec4 safeInsets() const { return safeInsets_; }
    /// Where a phone's own safe area comes from when it reports one (the
    /// browser); an explicit --safe-area wins over it.
    void SetSafeInsetsLocked(bool locked) { safeLocked_ = locked; }
    bool safeInsetsLocked() const { return safeLocked_; }

    /// The world view: the world point at the centre of the screen and the
    /// zoom (1 shows 7.2 units high, 2 shows twice as much). Zoom values
    /// at or below 0 are replaced by a tiny positive value.
    void SetView(glm::vec2 center, float zoom);
    glm::vec2 viewCenter() const { return viewCenter_; }
    float viewZoom() const { return viewZoom_; }
    /// The world rectangle the view shows (y up: `y` is the bottom edge).
    Rect VisibleWorldRect() const;
    /// Canvas pixels per world unit at the current zoom.
    float CanvasPixelsPerWorldUnit() const { return kCanvasPixelsPerUnit / viewZoom_; }
    /// Window pixels per unit of `layer` (for choosing text bake sizes).
    float WindowPixelsPerUnit(RenderLayer layer) const;

    glm::vec2 WindowToCanvas(glm::vec2 window) const;
    glm::vec2 CanvasToWindow(glm::vec2 canvas) const;
    glm::vec2 WorldToCanvas(glm::vec2 world) const;
    glm::vec2 CanvasToWorld(glm::vec2 canvas) const;
    glm::vec2 WindowToWorld(glm::vec2 window) const { return CanvasToWorld(WindowToCanvas(window)); }
    glm::vec2 WorldToWindow(glm::vec2 world) const { return CanvasToWindow(WorldToCanvas(world)); }
    /// A point given in `layer` units to window pixels.
    glm::vec2 LayerToWindow(RenderLayer layer, glm::vec2 p) const {
        return layer == RenderLayer::World ? WorldToWindow(p) : CanvasToWindow(p);
    }
    /// True when a window pixel lies inside the letterboxed area.
    bool InsideLetterbox(glm::vec2 window) const;

    /// The affine map from `layer` units to window pixels: window = p * scale + offset.
    void LayerTransform(RenderLayer layer, glm::vec2* scale, glm::vec2* offset) const;

private:
    glm::ivec2 windowSize_{1920, 1080};
    PixelRect letterbox_{0, 0, 1920, 1080};
    glm::vec2 canvasSize_{kCanvasWidth, kCanvasHeight};
    glm::vec2 canvasScale_{1.0f, 1.0f};
    glm::ivec4 safeInsets_{0};
    bool safeLocked_ = false;
    glm::vec2 viewCenter_{0.0f, 0.0f};
    float viewZoom_ = 1.0f;
};

}  // namespace gb
