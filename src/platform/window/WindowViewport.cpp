/*
 * Keeps the mapping between window pixels, the 1080-row canvas and the world. SetWindowSize works
 * out the bars, the canvas width and the scale together, and SetView stores the camera; the
 * conversions below read only that stored state, so both setters must have run for the current
 * frame before a point is converted. World points reach the window by way of the canvas, and
 * LayerTransform gives the same result as a single scale and offset.
 */
#include "platform/window/WindowViewport.h"

#include <algorithm>
#include <cmath>

namespace gb {

namespace {
// Zoom is a divisor in CanvasPixelsPerWorldUnit, so it must stay above zero; at this floor the
// result is 150 / 0.0001, about 1.5 million, still finite.
constexpr float kMinZoom = 1e-4f;
}

WindowViewport::WindowViewport() { SetWindowSize({1920, 1080}); }

WindowViewport& WindowViewport::Main() {
    static WindowViewport main;
    return main;
}

void WindowViewport::SetWindowSize(glm::ivec2 size) {
    // A minimised window can report 0 x 0; one pixel keeps the divisions below defined.
    size = glm::max(size, glm::ivec2(1));
    windowSize_ = size;
    // The canvas is 1080 rows at every shape and as wide as the shape allows
    // between 4:3 and 21:9; only shapes beyond get bars, in whole pixels so
    // the picture's edges land on pixels.
    const double w = size.x, h = size.y;
    const double aspect = w / h;
    // These ratios are rounded to float, so an exact 4:3 or 21:9 window may enter a bar branch.
    // Rounding to whole pixels then gives the full size back: 1440 / 1.33333337 rounds to 1080,
    // and no bar appears.
    const double minAspect = kMinCanvasWidth / kCanvasHeight, maxAspect = kMaxCanvasWidth / kCanvasHeight;
    if (aspect > maxAspect) {
        // 2560 x 1080 is wider than 21:9: vw is 2520 and the bars are 20 pixels each. An odd
        // leftover pixel goes to the right bar.
        const int vw = std::max(1, static_cast<int>(std::lround(h * maxAspect)));
        letterbox_ = {static_cast<int>((size.x - vw) / 2), 0, vw, size.y};
    } else if (aspect < minAspect) {
        // 1000 x 1000 is narrower than 4:3: vh is 750, with 125 rows of bar above and below.
        const int vh = std::max(1, static_cast<int>(std::lround(w / minAspect)));
        letterbox_ = {0, static_cast<int>((size.y - vh) / 2), size.x, vh};
    } else {
        letterbox_ = {0, 0, size.x, size.y};
    }
    const float scale = letterbox_.height / kCanvasHeight;
    // (Clamped for windows of a pixel or two, whose rounding says nothing.)
    // Worked out in doubles so that every 16:9 window gives exactly 1920.
    const double width = static_cast<double>(kCanvasHeight) * letterbox_.width / letterbox_.height;
    canvasSize_ = {std::clamp(static_cast<float>(width), kMinCanvasWidth, kMaxCanvasWidth), kCanvasHeight};
    canvasScale_ = {scale, scale};
}

Rect WindowViewport::SafeCanvasRect() const {
    // Insets are measured from the window's edges; bars already keep some of them clear.
    const float left = std::max(0.0f, safeInsets_.x - static_cast<float>(letterbox_.x));
    const float top = std::max(0.0f, safeInsets_.y - static_cast<float>(letterbox_.y));
    const float right =
        std::max(0.0f, safeInsets_.z - static_cast<float>(windowSize_.x - letterbox_.x - letterbox_.width));
    const float bottom =
        std::max(0.0f, safeInsets_.w - static_cast<float>(windowSize_.y - letterbox_.y - letterbox_.height));
    // With 20-pixel side bars and a left inset of 100, 80 window pixels remain to clear, divided
    // by the scale to get canvas pixels.
    const glm::vec2 lo = glm::vec2(left, top) / canvasScale_;
    const glm::vec2 hi = canvasSize_ - glm::vec2(right, bottom) / canvasScale_;
    // Insets that overlap give an empty rectangle, not a negative size.
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

void WindowViewport::SetSafeInsets(glm::ivec4 insets) { safeInsets_ = glm::max(insets, glm::ivec4(0)); }

void WindowViewport::SetView(glm::vec2 center, float zoom) {
    viewCenter_ = center;
    // NaN fails the comparison and infinity fails isfinite, so both end at the floor too.
    viewZoom_ = (zoom > kMinZoom && std::isfinite(zoom)) ? zoom : kMinZoom;
}

Rect WindowViewport::VisibleWorldRect() const {
    // Height depends on zoom alone; width also follows the canvas, so a 2520-wide canvas shows
    // 16.8 units at zoom 1.
    const float h = kWorldViewHeight * viewZoom_, w = kWorldViewWidth * (canvasSize_.x / kCanvasWidth) * viewZoom_;
    return {viewCenter_.x - w * 0.5f, viewCenter_.y - h * 0.5f, w, h};
}

float WindowViewport::WindowPixelsPerUnit(RenderLayer layer) const {
    const float canvas = canvasScale_.y;
    return layer == RenderLayer::World ? canvas * CanvasPixelsPerWorldUnit() : canvas;
}

glm::vec2 WindowViewport::WindowToCanvas(glm::vec2 window) const {
    return (window - glm::vec2(letterbox_.x, letterbox_.y)) / canvasScale_;
}

glm::vec2 WindowViewport::CanvasToWindow(glm::vec2 canvas) const {
    return canvas * canvasScale_ + glm::vec2(letterbox_.x, letterbox_.y);
}

glm::vec2 WindowViewport::WorldToCanvas(glm::vec2 world) const {
    const float ppu = CanvasPixelsPerWorldUnit();
    // Y is subtracted because the world points up and the canvas down: with the view at (0, 0),
    // zoom 1 and a 1920 canvas, world (1, 1) lands on (1110, 390).
    return {canvasSize_.x * 0.5f + (world.x - viewCenter_.x) * ppu, canvasSize_.y * 0.5f - (world.y - viewCenter_.y) * ppu};
}

glm::vec2 WindowViewport::CanvasToWorld(glm::vec2 canvas) const {
    const float ppu = CanvasPixelsPerWorldUnit();
    return {viewCenter_.x + (canvas.x - canvasSize_.x * 0.5f) / ppu, viewCenter_.y - (canvas.y - canvasSize_.y * 0.5f) / ppu};
}

bool WindowViewport::InsideLetterbox(glm::vec2 window) const {
    // Left and top edges count as inside, right and bottom do not: with a 1920-wide box at 0, x =
    // 1919 is in and 1920 is out.
    return window.x >= letterbox_.x && window.x < letterbox_.x + letterbox_.width && window.y >= letterbox_.y &&
           window.y < letterbox_.y + letterbox_.height;
}

void WindowViewport::LayerTransform(RenderLayer layer, glm::vec2* scale, glm::vec2* offset) const {
    const glm::vec2 box(letterbox_.x, letterbox_.y);
    if (layer == RenderLayer::World) {
        const float ppu = CanvasPixelsPerWorldUnit();
        // The negative y scale does the flip. The offset is where world (0, 0) lands: the middle
        // of the canvas in window pixels, less the view centre times this scale. It must stay in
        // step with WorldToCanvas and CanvasToWindow, or drawing and pointer input drift apart.
        const glm::vec2 s = glm::vec2(ppu, -ppu) * canvasScale_;
        *scale = s;
        *offset = box + canvasSize_ * 0.5f * canvasScale_ - viewCenter_ * s;
    } else {
        *scale = canvasScale_;
        *offset = box;
    }
}

}  // namespace gb
