// Tempest, the wind blade: a three-slash melee combo, a blade thrown out and
// caught again, a cyclone that follows her and ignores every other animation
// event while it blows, a ground slam and a sky strike.
#pragma once

#include <string>

#include "heroes/PlayerControl.h"

namespace gb {

class TempestControl : public PlayerControl {
public:
    /// Chance that the third combo slash slows time.
    static constexpr float kAtk3SlowChance = 0.15f;
    /// Seconds of that slow motion.
    static constexpr float kAtk3SlowSeconds = 0.1f;

    /// The cyclone effect is out; all animation events are ignored meanwhile.
    bool isSpawnedEffectSkill2 = false;
    /// Event that releases skill 4's strike (template).
    std::string eventCallSkill4;
    /// The spawned cyclone.
    Handle<GameObject> effectSkill2;

protected:
    void OnUpdate() override;
    void OnDestroyed() override;
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) override;
    void State_Complete(TrackEntry& trackEntry) override;
    void State_Start(TrackEntry& trackEntry) override;

private:
    void ThrowBlade();
    void SpawnStorm();
    Routine StormTimeout(float seconds);
};

}  // namespace gb
