// One wave's arena: a barrier on each side (also the spawn points), the gate
// animation on each barrier, and the trigger in between that starts the wave
// when the hero walks into it.
//
// Gate animations: "dong" shuts a gate down, "mo" raises it, and once "mo"
// has played the gate keeps swirling with "xoay".
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class SkeletonAnimation;

class Checkpoint : public Behaviour {
public:
    static constexpr const char* kAniClose = "dong";
    static constexpr const char* kAniOpen = "mo";
    static constexpr const char* kAniSpin = "xoay";

    /// Left barrier of the arena; enemies of the left side enter next to it.
    Handle<GameObject> checkLeft;
    /// Gate animation at the left barrier.
    Handle<SkeletonAnimation> effectLeft;
    /// Right barrier; enemies of every other side enter next to it.
    Handle<GameObject> checkRight;
    /// Gate animation at the right barrier.
    Handle<SkeletonAnimation> effectRight;
    /// Trigger tagged "checkMid": the hero entering it starts the wave.
    Handle<GameObject> checkMid;
    /// Authoring colour (RGBA); nothing reads it.
    uint32_t color = 0xFFFFFFFFu;

    /// Readies the arena of a wave that has not started: only the left
    /// barrier of the very first wave stands, the start trigger waits.
    void OpenWave(bool isFirstWave);
    /// The wave behind is done: its left barrier stays, nothing else.
    void CloseLeft();
    /// The hero reached the trigger: both barriers go up and the runner
    /// releases the wave's enemies.
    void CloseWave();

protected:
    void OnStart() override;

private:
    /// Subscribes once to both gates' completions (a gate may be played
    /// before this checkpoint's first frame).
    void Listen();
    void ListenForOpen(SkeletonAnimation* gate);
    static void Play(SkeletonAnimation* gate, const char* animation, bool loop);
    static void SetActive(const Handle<GameObject>& object, bool active);

    bool listening_ = false;
};

}  // namespace gb
