/*
 * Each late update turns the x movement of this object since the previous frame into a shift per
 * layer, using the factors and reference position that Rebind samples.
 */
#include "world/Paralax.h"

#include <algorithm>

#include "platform/scene/Time.h"

namespace gb {

namespace {

float DepthScale(const Handle<GameObject>& layer) {
    const GameObject* g = layer.Get();
    return g ? -g->transform().position().z : 0.0f;
}

}  // namespace

void Paralax::Rebind() {
    prePosCamera = transform().position();
    paralaxScales.resize(BG.size());
    for (size_t i = 0; i < BG.size(); ++i) paralaxScales[i] = DepthScale(BG[i]);
}

void Paralax::OnLateUpdate() {
    // Layers added without Rebind get their factor now, without losing this frame's movement.
    if (paralaxScales.size() != BG.size()) {
        const size_t known = std::min(paralaxScales.size(), BG.size());
        paralaxScales.resize(BG.size());
        for (size_t i = known; i < BG.size(); ++i) paralaxScales[i] = DepthScale(BG[i]);
    }
    const glm::vec3 own = transform().position();
    const float t = std::clamp(smooth * Time::DeltaTime(), 0.0f, 1.0f);
    for (size_t i = 0; i < BG.size(); ++i) {
        GameObject* layer = BG[i].Get();
        if (!layer) continue;
        // The two minus signs cancel: a camera going from x 10 to 12 gives -2, and a layer at z
        // 0.5 has factor -0.5, so the shift is +1, in the camera's direction.
        const float shiftX = (prePosCamera.x - own.x) * paralaxScales[i];
        glm::vec3 p = layer->transform().position();
        p.x += shiftX * t;  // lerp towards (x + shift, y, z)
        layer->transform().SetPosition(p);
    }
    prePosCamera = own;
}

}  // namespace gb
