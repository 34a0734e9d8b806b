// Keeps its object at a fixed fraction of the main camera's x: with
// `ParallaxScale` 1 it rides along with the camera (a sky, an ambient
// emitter), with the default -0.3 it slides against it.
#pragma once

#include <vector>

#include "platform/camera/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace gb {

class ParralaxScrolling : public Behaviour {
public:
    /// The engine's main camera, looked up before the first frame (and again
    /// while there is none).
    Handle<Camera> mainCam;
    /// Own x = camera x x ParallaxScale + xOffset.
    float ParallaxScale = -0.3f;
    /// World units added to the scaled camera x.
    float xOffset = 0.0f;
    /// Layers that belong to this object (for scene tools; not read here).
    std::vector<Handle<GameObject>> backGrounds;

protected:
    void OnStart() override { mainCam = Camera::Main(); }
    void OnLateUpdate() override;
};

}  // namespace gb
