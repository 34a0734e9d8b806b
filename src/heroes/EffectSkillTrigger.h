// A skill effect that opens up to three hit boxes at named animation events
// and closes them all at one; used for wide strikes whose reach grows as the
// animation plays. It does not switch a collider of its own nor explode.
#pragma once

#include <array>
#include <string>

#include "heroes/EffectSkill.h"
#include "platform/scene/GameObject.h"

namespace gb {

class EffectSkillTrigger : public EffectSkill {
public:
    static constexpr int kBoxCount = 3;

    /// The hit-box objects, activated by `eventStart` of the same index.
    std::array<Handle<GameObject>, kBoxCount> atkTrigger;
    /// Event names that activate the box of the same index; empty ones never match.
    std::array<std::string, kBoxCount> eventStart;
    /// Event name that deactivates every box.
    std::string eventEnd;

protected:
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) override;
};

}  // namespace gb
