// Depth parallax driven by a camera. Put it on the camera object: after each
// frame it shifts every background layer along x by the camera's own x
// movement times the layer's depth (its z), eased in at `smooth` per second.
// A layer at z 0 stays put in the world, one at z 1 travels with the camera
// (a sky), one in between lags behind it like distant hills, and one at a
// negative z slides against it like foreground props.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace gb {

class Paralax : public Behaviour {
public:
    /// The background layers moved by this camera.
    std::vector<Handle<GameObject>> BG;
    /// Per layer: minus that layer's z, taken before the first frame (and by Rebind).
    std::vector<float> paralaxScales;
    /// Per second: the fraction of a frame's shift applied is smooth x frame
    /// time, at most 1. 0 freezes the layers; anything at or above the frame
    /// rate gives each layer exactly its depth factor.
    float smooth = 0.0f;
    /// This object's position at the end of the previous frame.
    glm::vec3 prePosCamera{0.0f};

    /// Takes the layers' depth factors again and forgets earlier camera
    /// movement. Call after changing BG once frames are running.
    void Rebind();

protected:
    void OnStart() override { Rebind(); }
    /// Late, so the camera has already moved this frame.
    void OnLateUpdate() override;
};

}  // namespace gb
