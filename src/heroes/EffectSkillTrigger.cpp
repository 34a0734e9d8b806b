/*
 * Replaces the base class's event reaction with one that switches separate hit-box objects on and
 * off.
 */
#include "heroes/EffectSkillTrigger.h"

namespace gb {

void EffectSkillTrigger::State_Event(TrackEntry& /*trackEntry*/, const AnimationEvent& e) {
    const std::string& name = e.name();
    for (int i = 0; i < kBoxCount; ++i) {
        if (eventStart[i].empty() || name != eventStart[i]) continue;
        if (GameObject* box = atkTrigger[i].Get()) box->SetActive(true);
    }
    // Checked after the opening loop, so an event named in both roles leaves the boxes closed.
    if (!eventEnd.empty() && name == eventEnd) {
        for (const Handle<GameObject>& handle : atkTrigger)
            if (GameObject* box = handle.Get()) box->SetActive(false);
    }
}

}  // namespace gb
