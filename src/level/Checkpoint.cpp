/*
 * Switches a wave's barriers and start trigger on and off and plays the gate animations that go
 * with them. OpenWave, CloseLeft and CloseWave each call Listen first, so the completion listeners
 * are in place before a gate plays. CloseWave ends by handing this checkpoint to the spawn runner.
 */
#include "level/Checkpoint.h"

#include "core/EnumControl.h"
#include "core/GameManager.h"
#include "level/SpawnManager.h"
#include "platform/animation/AnimationState.h"
#include "platform/scene/GameObject.h"
#include "platform/animation/SkeletonAnimation.h"
#include "world/SoundManager.h"

namespace gb {

namespace {
constexpr float kStartGameVolume = 1.0f;
}

void Checkpoint::OnStart() { Listen(); }

void Checkpoint::Listen() {
    if (listening_) return;
    // Set before the gates are looked at, so a gate without an animation state at the first call
    // is not subscribed by a later one.
    listening_ = true;
    ListenForOpen(effectLeft.Get());
    ListenForOpen(effectRight.Get());
}

void Checkpoint::ListenForOpen(SkeletonAnimation* gate) {
    if (!gate || !gate->state()) return;
    Handle<SkeletonAnimation> handle(gate);
    gate->state()->AddCompleteListener([handle](TrackEntry& entry) {
        // Completions of the closing animation and of the spin itself are ignored, so a shut gate
        // does not begin to swirl.
        if (entry.animationName() != kAniOpen) return;
        if (SkeletonAnimation* g = handle.Get()) g->SetAnimation(0, kAniSpin, true);
    });
}

void Checkpoint::Play(SkeletonAnimation* gate, const char* animation, bool loop) {
    if (gate) gate->SetAnimation(0, animation, loop);
}

void Checkpoint::SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

void Checkpoint::OpenWave(bool isFirstWave) {
    Listen();
    SetActive(checkLeft, isFirstWave);
    Play(effectLeft.Get(), kAniClose, false);
    Play(effectRight.Get(), kAniClose, false);
    SetActive(checkRight, false);
    SetActive(checkMid, true);
}

void Checkpoint::CloseLeft() {
    Listen();
    SetActive(checkLeft, true);
    Play(effectLeft.Get(), kAniClose, false);
    Play(effectRight.Get(), kAniClose, false);
    SetActive(checkRight, false);
    SetActive(checkMid, false);
}

void Checkpoint::CloseWave() {
    Listen();
    if (SoundManager::Ins) SoundManager::Ins->PlayClipSingle(TypeClip::startGame, kStartGameVolume);
    if (SpawnManager::showDirection) SpawnManager::showDirection(false);
    SetActive(checkLeft, true);
    Play(effectLeft.Get(), kAniOpen, false);
    SetActive(checkRight, true);
    SetActive(checkMid, false);
    Play(effectRight.Get(), kAniOpen, false);
    // Called last, once the barriers stand; without a runner the arena still closes, but no
    // spawning starts here.
    if (GameManager::Ins)
        if (SpawnManager* runner = GameManager::Ins->spawnManager.Get()) runner->StartSpawnEmemy(this);
}

}  // namespace gb
