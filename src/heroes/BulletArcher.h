// A hero arrow that leaves a short-lived damage area on the first enemy it
// hits, then ends. The ground does not stop it.
#pragma once

#include "heroes/BulletPlayer.h"

namespace gb {

class BulletArcher : public BulletPlayer {
public:
    /// Seconds of game time the damage area stays before it is recycled.
    static constexpr float kAreaLifetime = 0.4f;

    /// The damage area left where the arrow hits (not owned).
    const ObjectTemplate* effectArea = nullptr;

protected:
    void OnTriggerEntered(Collider& other) override;
};

}  // namespace gb
