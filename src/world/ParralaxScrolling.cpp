/*
 * Recomputes x from the camera's absolute position each late update, so no drift builds up; y and
 * z are kept.
 */
#include "world/ParralaxScrolling.h"

namespace gb {

void ParralaxScrolling::OnLateUpdate() {
    Camera* camera = mainCam.Get();
    if (!camera) {
        camera = Camera::Main();
        if (!camera) return;
        mainCam = camera;
    }
    glm::vec3 p = transform().position();
    p.x = camera->transform().position().x * ParallaxScale + xOffset;
    transform().SetPosition(p);
}

}  // namespace gb
