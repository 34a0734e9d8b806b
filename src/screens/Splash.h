// A looping slam: after a delay the object moves by `dir`, shakes its parent
// when it lands, jumps back and does it again, in real time.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;

class Splash : public Behaviour {
public:
    Handle<GameObject> parent;
    glm::vec3 dir{0.0f, 60.0f, 0.0f};
    glm::vec3 posStart{0.0f};
    float timeMove = 1.0f;
    float timeDelay = 2.0f;
    /// How far the parent shakes, in its own units (canvas pixels on a canvas).
    float shakeStrength = 1.0f;

protected:
    void OnStart() override;

private:
    void Move(bool unscaled);
    void Land();
};

}  // namespace gb
