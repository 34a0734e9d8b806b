// Keeps a pooled object's particles hidden between uses: the renderer goes off
// when the object is disabled and comes back only when the spawning code asks
// (an arrow shows its trail again once it is really fired).
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class ParticleSystem;

class ParicleReset : public Component {
public:
    /// The particle renderer switched; looked up on the object (or below it) when null.
    ParticleSystem* render = nullptr;

    /// Switches the particle renderer back on.
    void Active();

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    ParticleSystem* Render();
};

}  // namespace gb
