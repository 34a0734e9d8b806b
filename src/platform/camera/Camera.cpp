#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/window/WindowViewport.h"

namespace gb {

namespace {

// Every live camera in creation order; Main() scans it. A handful at most,
// so a scan per call is cheaper than keeping a second structure in sync.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::Camera() { LiveCameras().push_back(this); }

Camera::~Camera() {
    auto& cameras = LiveCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* c : LiveCameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::EffectiveZoom() const {
    // std::max would pass a NaN through; this comparison turns it into kMinZoom.
    return zoom > kMinZoom ? zoom : kMinZoom;
}

glm::vec2 Camera::Center() const {
    const glm::vec3 p = transform().position();
    return {p.x, p.y};
}

glm::vec2 Camera::ViewSize() const {
    // The height of world holds; a wider screen shows more of it sideways.
    const glm::vec2 canvas = WindowViewport::Main().canvasSize();
    return glm::vec2(kViewWidth * (canvas.x / WindowViewport::kCanvasWidth), kViewHeight) * EffectiveZoom();
}

WorldRect Camera::ViewRect() const {
    const glm::vec2 half = ViewSize() * 0.5f;
    const glm::vec2 c = Center();
    return {c - half, c + half};
}

glm::vec2 Camera::WorldToViewport(const glm::vec2& world) const {
    const WorldRect r = ViewRect();
    return (world - r.min) / (r.max - r.min);
}

glm::vec2 Camera::ViewportToWorld(const glm::vec2& viewport) const {
    const WorldRect r = ViewRect();
    return r.min + viewport * (r.max - r.min);
}

}  // namespace gb
