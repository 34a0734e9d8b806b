#include "platform/window/WindowViewport.h"

#include <algorithm>
#include <cmath>

namespace gb {

namespace {
constexpr float kMinZoom = 1e-4f;
}

WindowViewport::WindowViewport() { SetWindowSize({1920, 1080}); }

WindowViewport& WindowViewport::Main() {
    static WindowViewport main;
    return main;
}

void WindowViewport::SetWindowSize(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    windowSize_ = size;
    // Integer bars so the picture's edges land on whole pixels; the canvas
    // scale then follows the rounded area exactly.
    const int64_t w = size.x, h = size.y;
    if (w * 9 > h * 16) {
        const int vw = std::max(1, static_cast<int>(std::lround(h * 16.0 / 9.0)));
        letterbox_ = {static_cast<int>((w - vw) / 2), 0, vw, size.y};
    } else {
        const int vh = std::max(1, static_cast<int>(std::lround(w * 9.0 / 16.0)));
        letterbox_ = {0, static_cast<int>((h - vh) / 2), size.x, vh};
    }
    canvasScale_ = {letterbox_.width / kCanvasWidth, letterbox_.height / kCanvasHeight};
}

void WindowViewport::SetSafeInsets(glm::ivec4 insets) { safeInsets_ = glm::max(insets, glm::ivec4(0)); }

void WindowViewport::SetView(glm::vec2 center, float zoom) {
    viewCenter_ = center;
    viewZoom_ = (zoom > kMinZoom && std::isfinite(zoom)) ? zoom : kMinZoom;
}

Rect WindowViewport::VisibleWorldRect() const {
    const float w = kWorldViewWidth * viewZoom_, h = kWorldViewHeight * viewZoom_;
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
    return {kCanvasWidth * 0.5f + (world.x - viewCenter_.x) * ppu, kCanvasHeight * 0.5f - (world.y - viewCenter_.y) * ppu};
}

glm::vec2 WindowViewport::CanvasToWorld(glm::vec2 canvas) const {
    const float ppu = CanvasPixelsPerWorldUnit();
    return {viewCenter_.x + (canvas.x - kCanvasWidth * 0.5f) / ppu, viewCenter_.y - (canvas.y - kCanvasHeight * 0.5f) / ppu};
}

bool WindowViewport::InsideLetterbox(glm::vec2 window) const {
    return window.x >= letterbox_.x && window.x < letterbox_.x + letterbox_.width && window.y >= letterbox_.y &&
           window.y < letterbox_.y + letterbox_.height;
}

void WindowViewport::LayerTransform(RenderLayer layer, glm::vec2* scale, glm::vec2* offset) const {
    const glm::vec2 box(letterbox_.x, letterbox_.y);
    if (layer == RenderLayer::World) {
        const float ppu = CanvasPixelsPerWorldUnit();
        const glm::vec2 s = glm::vec2(ppu, -ppu) * canvasScale_;
        *scale = s;
        *offset = box + glm::vec2(kCanvasWidth * 0.5f, kCanvasHeight * 0.5f) * canvasScale_ - viewCenter_ * s;
    } else {
        *scale = canvasScale_;
        *offset = box;
    }
}

}  // namespace gb
