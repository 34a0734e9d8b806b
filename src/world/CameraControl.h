// The game's single front to the gameplay camera. It holds the engine camera
// and turns the game's requests into camera framework calls: follow the
// hero, keep the view inside the current wave's arena, zoom in at level
// start and out when the hero has entered (which starts play), and shake on
// heavy hits. Reached through GameManager::cameraControl.
#pragma once

#include <functional>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBounds.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraShake.h"
#include "platform/camera/CameraSpeedZoom.h"
#include "platform/camera/CameraTransitions.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class CameraControl : public Behaviour {
public:
    /// Seconds over which SetBoundRight slides the right bound open.
    static constexpr float kBoundSlideSeconds = 3.0f;

    /// The gameplay camera; its object carries the framework's components.
    /// When the scene leaves it empty, Camera::Main() is taken on first use.
    Handle<Camera> mainCamera;
    /// A shake runs; further shake requests are dropped until it completes.
    bool isShaking = false;
    /// Exposed bottom-bound value; nothing reads it.
    float boundBot = 0.0f;
    /// Durations of the enter and exit transitions (seconds), copied from the
    /// transitions extension the first time it is looked up.
    float timeEnter = 0.0f;
    float timeExit = 0.0f;

    /// The current values of the numeric boundaries (0 without them).
    float top();
    float left();
    float right();
    float bot();

    /// Follows only `target`, from where it is now (no glide from the old
    /// place), with full influence on both axes, no transition and no offset.
    void SetTarget(Transform* target);
    /// Switches the left and right bounds on and sets them at once. Also ends
    /// a right-bound slide still running from a previous level, so it cannot
    /// drag the new arena's bound away.
    void SetBound(float right, float left);
    /// Switches the right bound on and slides it from its current value to
    /// `right` over kBoundSlideSeconds of game time. For the rest of this
    /// frame the bound already reads `right`. Replaces a slide still running.
    void SetBoundRight(float right);
    /// Routine: moves the left (`isLeft`) or right bound linearly from
    /// `v_start` to `v_end` over `duration` seconds of game time, once per
    /// frame, ending exactly on `v_end`.
    Routine ChangeSpeed(bool isLeft, float v_start, float v_end, float duration);
    /// With `isOut` zooms out by 1 over `time` seconds (ease in-out) and
    /// `time` seconds of game time later sets the game playing; without it
    /// zooms in by 1 over `time` seconds and nothing else.
    void Zoom(bool isOut, float time);
    /// Routine: waits `time` seconds of game time, then sets the game state to playing.
    Routine DelayZoom(float time);
    /// Plays shake preset `index` unless a shake is running (then the request is dropped).
    void Shake(int index);
    /// Switches following on the x and y axes.
    void CameraFollow(bool x, bool y);
    /// Plays the enter transition and switches following on for both axes.
    void TransitionEnter();
    /// Switches following off, plays the exit transition and calls `callback`
    /// at once (it does not wait for the transition).
    void TransitionExit(const std::function<void()>& callback = {});
    /// Switches the speed-based zoom on or off.
    void SetZoom(bool isZoom);

private:
    Camera* MainCamera();
    /// The framework component T on the main camera's object, looked up on
    /// first use and kept; null (with one log line) when it is missing.
    template <class T>
    T* Framework(Handle<T>& cache, int missingBit, const char* what);
    CameraRig* Rig();
    CameraBounds* Bounds();
    CameraShake* Shaker();
    CameraTransitions* Transitions();
    CameraSpeedZoom* SpeedZoom();
    void SetPlaying();

    Handle<CameraRig> rig_;
    Handle<CameraBounds> bounds_;
    Handle<CameraShake> shake_;
    Handle<CameraTransitions> transitions_;
    Handle<CameraSpeedZoom> speedZoom_;
    RoutineId boundSlide_ = 0;
    int reportedMissing_ = 0;  // bit per framework part already logged as missing
};

}  // namespace gb
