/*
 * Passes the game's camera requests on to the framework components on the main camera's object.
 * Requests fetch their component through Framework, which keeps a handle to it, and a step whose
 * component is missing is skipped. The right-bound slide and the delayed start of play run as
 * routines on this behaviour, and the slide's id is kept so that a later bound request can stop
 * it.
 */
#include "world/CameraControl.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Time.h"

namespace gb {

namespace {

// The framework clamps zoom requests to its zoom range, so one step each
// way takes the view all the way in (level start) or out (play).
constexpr float kZoomStep = 1.0f;

// Powers of two, so that reportedMissing_ can hold them side by side: a missing rig and a missing
// shake give 2 + 8 = 10.
enum MissingBit { kNoCamera = 1, kNoRig = 2, kNoBounds = 4, kNoShake = 8, kNoTransitions = 16, kNoSpeedZoom = 32 };

}  // namespace

// The search is repeated on each call while the handle is empty, so a camera that appears later is
// still found. Only the log line is limited to once.
Camera* CameraControl::MainCamera() {
    if (!mainCamera) mainCamera = Camera::Main();
    if (!mainCamera && !(reportedMissing_ & kNoCamera)) {
        reportedMissing_ |= kNoCamera;
        Log::Error("CameraControl: no gameplay camera in the scene");
    }
    return mainCamera.Get();
}

// Without a camera this returns before the part's own bit is touched, so a camera found later that
// lacks the part still gets its log line.
template <class T>
T* CameraControl::Framework(Handle<T>& cache, int missingBit, const char* what) {
    if (cache) return cache.Get();
    Camera* camera = MainCamera();
    if (!camera) return nullptr;
    cache = camera->GetComponent<T>();
    if (!cache && !(reportedMissing_ & missingBit)) {
        reportedMissing_ |= missingBit;
        Log::Error("CameraControl: camera \"", camera->gameObject().name, "\" has no ", what);
    }
    return cache.Get();
}

CameraRig* CameraControl::Rig() { return Framework(rig_, kNoRig, "CameraRig"); }
CameraBounds* CameraControl::Bounds() { return Framework(bounds_, kNoBounds, "CameraBounds"); }
CameraShake* CameraControl::Shaker() { return Framework(shake_, kNoShake, "CameraShake"); }
CameraSpeedZoom* CameraControl::SpeedZoom() { return Framework(speedZoom_, kNoSpeedZoom, "CameraSpeedZoom"); }

CameraTransitions* CameraControl::Transitions() {
    // Must be read before Framework fills the handle. The durations are then copied only on a
    // fresh lookup, and values changed here afterwards are not overwritten by each call.
    const bool first = !transitions_;
    CameraTransitions* t = Framework(transitions_, kNoTransitions, "CameraTransitions");
    if (first && t) {
        timeEnter = t->enterDuration;
        timeExit = t->exitDuration;
    }
    return t;
}

float CameraControl::top() {
    auto* b = Bounds();
    return b ? b->top : 0.0f;
}

float CameraControl::left() {
    auto* b = Bounds();
    return b ? b->left : 0.0f;
}

float CameraControl::right() {
    auto* b = Bounds();
    return b ? b->right : 0.0f;
}

float CameraControl::bot() {
    auto* b = Bounds();
    return b ? b->bottom : 0.0f;
}

void CameraControl::SetTarget(Transform* target) {
    CameraRig* rig = Rig();
    if (!rig) return;
    rig->RemoveAllTargets();
    rig->ResetMovement();
    rig->AddTarget(target, 1.0f, 1.0f, 0.0f, glm::vec2(0.0f));
}

// The right bound comes first in the parameter list. Both are floats, so swapped arguments would
// compile without complaint.
void CameraControl::SetBound(float right, float left) {
    CameraBounds* b = Bounds();
    if (!b) return;
    StopRoutine(boundSlide_);
    boundSlide_ = 0;
    b->useLeft = true;
    b->useRight = true;
    b->left = left;
    b->right = right;
}

void CameraControl::SetBoundRight(float right) {
    CameraBounds* b = Bounds();
    if (!b) return;
    StopRoutine(boundSlide_);
    b->useRight = true;
    // The start value is read before the bound is overwritten below. A slide from 10 to 40 keeps
    // 10 as its start; with the two lines swapped it would run from 40 to 40.
    boundSlide_ = StartRoutine(ChangeSpeed(false, b->right, right, kBoundSlideSeconds));
    b->right = right;
}

Routine CameraControl::ChangeSpeed(bool isLeft, float v_start, float v_end, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration - CameraRig::kEndSlack) {
        // The bounds are fetched again after every wait, since the camera may go while the routine
        // is suspended. Sliding from 10 to 40 over 3 seconds, the bound stands at 25 after 1.5.
        if (CameraBounds* b = Bounds()) (isLeft ? b->left : b->right) = v_start + (v_end - v_start) * (elapsed / duration);
        elapsed += Time::DeltaTime();
        co_await NextFrame{};
    }
    // The loop's last step falls short of the end, so the exact value is written here.
    if (CameraBounds* b = Bounds()) (isLeft ? b->left : b->right) = v_end;
}

// The wait in DelayZoom is given the same length as the zoom, so play starts about when the view
// has finished widening.
void CameraControl::Zoom(bool isOut, float time) {
    if (CameraRig* rig = Rig()) rig->Zoom(isOut ? kZoomStep : -kZoomStep, time, CameraEase::EaseInOut);
    // Play must start even on a scene whose camera lacks its rig.
    if (isOut) StartRoutine(DelayZoom(time));
}

Routine CameraControl::DelayZoom(float time) {
    co_await WaitForSeconds(time);
    SetPlaying();
}

void CameraControl::SetPlaying() {
    if (GameManager::Ins)
        GameManager::Ins->gameState = GameState::playing;
    else
        Log::Warning("CameraControl: no GameManager to set playing");
}

// The flag that blocks further requests is cleared only by the completion callback, so the
// callback is installed before the shake is started.
void CameraControl::Shake(int index) {
    if (isShaking) return;
    CameraShake* shake = Shaker();
    if (!shake) return;
    // The handle keeps the callback safe if this control goes before the camera.
    shake->onShakeCompleted = [self = Handle<CameraControl>(this)] {
        if (self) self->isShaking = false;
    };
    // A preset that does not exist starts no shake and so would never report
    // completion; staying "shaking" then would silence every later shake.
    isShaking = shake->Shake(index);
}

void CameraControl::CameraFollow(bool x, bool y) {
    CameraRig* rig = Rig();
    if (!rig) return;
    rig->followHorizontal = x;
    rig->followVertical = y;
}

void CameraControl::TransitionEnter() {
    if (CameraTransitions* t = Transitions()) t->Enter();
    CameraFollow(true, true);
}

// Following is off before the transition starts, so the two do not both steer the view. The
// callback also runs when the camera has no CameraTransitions, so a caller can hang its next step
// on it.
void CameraControl::TransitionExit(const std::function<void()>& callback) {
    CameraFollow(false, false);
    if (CameraTransitions* t = Transitions()) t->Exit();
    if (callback) callback();
}

void CameraControl::SetZoom(bool isZoom) {
    if (CameraSpeedZoom* z = SpeedZoom()) z->SetEnabled(isZoom);
}

}  // namespace gb
