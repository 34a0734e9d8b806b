/*
 * Moves and zooms a camera object once per late update from a weighted set of followed targets.
 * Other code only files requests (targets, a zoom, a reset), and OnLateUpdate turns them into a
 * zoom and a position. The followed position is kept apart from the transform, so smoothing and
 * bounds build on last frame's result while shake touches only what is written out. Zoom is
 * settled before bounds, which need the final view size.
 */
#include "platform/camera/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraTuning.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Time.h"

namespace gb {

// The limits are sorted here because std::clamp in Zoom needs the lower one first. All three zoom
// values start equal, so the first request counts from the starting zoom.
CameraRig::CameraRig(const CameraRigDef& def)
    : followHorizontal(def.followHorizontal),
      followVertical(def.followVertical),
      smoothTime(def.smoothTime),
      minZoom(std::min(def.minZoom, def.maxZoom)),
      maxZoom(std::max(def.minZoom, def.maxZoom)),
      zoom_(def.zoom),
      zoomFrom_(def.zoom),
      zoomTo_(def.zoom) {
    targets_.reserve(4);
}

CameraRig* CameraRig::Equip(GameObject& cameraObject, const CameraTuning& tuning) {
    if (!cameraObject.GetComponent<Camera>()) cameraObject.AddComponent<Camera>();
    auto* rig = cameraObject.AddComponent<CameraRig>(tuning.rig);
    cameraObject.AddComponent<CameraBounds>(tuning.bounds);
    cameraObject.AddComponent<CameraShake>(tuning.shake);
    cameraObject.AddComponent<CameraTransitions>(tuning.transitions);
    cameraObject.AddComponent<CameraSpeedZoom>(tuning.speedZoom);
    return rig;
}

void CameraRig::AddTarget(Transform* target, float horizontalInfluence, float verticalInfluence, float duration,
                          const glm::vec2& offset) {
    if (!target) {
        Log::Warning("CameraRig::AddTarget: no target given");
        return;
    }
    Handle<GameObject> object(&target->gameObject());
    // Targets are matched by game object, so adding one again overwrites its entry and restarts
    // its ramp from age 0.
    auto it = std::find_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.object == object; });
    Target& t = it != targets_.end() ? *it : targets_.emplace_back();
    t.object = object;
    // Negative influences become 0, so weights cannot cancel out in the average's divisor.
    t.horizontal = std::max(0.0f, horizontalInfluence);
    t.vertical = std::max(0.0f, verticalInfluence);
    t.duration = std::max(0.0f, duration);
    t.age = 0.0f;
    t.offset = offset;
}

void CameraRig::RemoveTarget(Transform* target) {
    if (!target) return;
    Handle<GameObject> object(&target->gameObject());
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [&](const Target& t) { return t.object == object; }),
                   targets_.end());
}

void CameraRig::RemoveAllTargets() { targets_.clear(); }

int CameraRig::TargetCount() const {
    return static_cast<int>(std::count_if(targets_.begin(), targets_.end(), [](const Target& t) { return t.object.Get() != nullptr; }));
}

void CameraRig::ResetMovement() {
    snap_ = true;
    // Without this the jump to a teleported target would be measured as a huge speed.
    hasLastPoint_ = false;
    if (auto* speedZoom = GetComponent<CameraSpeedZoom>()) speedZoom->Reset();
}

void CameraRig::Zoom(float amount, float duration, CameraEase ease) {
    zoomFrom_ = zoom_;
    // Requests stack on the previous end, not on the current zoom: halfway from 0.8 to 1.0, a
    // request of -0.1 runs from 0.9 to 0.9.
    zoomTo_ = std::clamp(zoomTo_ + amount, minZoom, maxZoom);
    zoomEase_ = ease;
    zoomElapsed_ = 0.0f;
    zoomDuration_ = duration;
    zooming_ = duration > 0.0f;
    if (zooming_) return;
    // Applied at once, so whatever reads the view later this frame sees it.
    zoom_ = zoomTo_;
    if (auto* camera = GetComponent<Camera>()) {
        const auto* speedZoom = GetComponent<CameraSpeedZoom>();
        ApplyZoom(*camera, speedZoom ? speedZoom->ExtraZoom() : 0.0f);
    }
}

float CameraRig::EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t < 0.5f) return 4.0f * t * t * t;
    // The second half mirrors the first and meets it at 0.5; t = 0.75 gives u = 0.5 and a result
    // of 0.9375.
    const float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * u * 0.5f;
}

void CameraRig::FollowedPoint(float dt, glm::vec2& point, bool& hasX, bool& hasY) {
    // Destroyed targets drop out here rather than in every reader.
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [](const Target& t) { return !t.object; }),
                   targets_.end());
    glm::vec2 sum(0.0f);
    glm::vec2 weight(0.0f);
    for (Target& t : targets_) {
        t.age += dt;
        // The ramp shifts the balance between targets: beside a full-weight target at x 0, one at
        // x 10 a quarter into its ramp pulls the point to 2.5 / 1.25 = 2. For a lone target the
        // ramp cancels out.
        const float ramp = t.duration > 0.0f ? std::min(1.0f, t.age / t.duration) : 1.0f;
        const glm::vec3 p = t.object->transform().position();
        const glm::vec2 at = glm::vec2(p.x, p.y) + t.offset;
        const glm::vec2 w(t.horizontal * ramp, t.vertical * ramp);
        sum += at * w;
        weight += w;
    }
    hasX = weight.x > 0.0f;
    hasY = weight.y > 0.0f;
    // An axis nobody pulls on stays where the camera is.
    point = {hasX ? sum.x / weight.x : followPos_.x, hasY ? sum.y / weight.y : followPos_.y};
}

void CameraRig::AdvanceZoom(float dt) {
    if (!zooming_) return;
    zoomElapsed_ += dt;
    const float t = zoomElapsed_ / zoomDuration_;
    // Ending on the stored target leaves no rounding error in the zoom. The division above is
    // sound because zooming_ is set only for a positive duration.
    if (zoomElapsed_ >= zoomDuration_ - kEndSlack) {
        zoom_ = zoomTo_;
        zooming_ = false;
        return;
    }
    const float eased = zoomEase_ == CameraEase::EaseInOut ? EaseInOut(t) : t;
    zoom_ = zoomFrom_ + (zoomTo_ - zoomFrom_) * eased;
}

void CameraRig::ApplyZoom(Camera& camera, float extra) { camera.zoom = zoom_ + extra; }

void CameraRig::OnLateUpdate() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        if (!warnedNoCamera_) Log::Error("CameraRig on \"", gameObject().name, "\" has no Camera to drive");
        warnedNoCamera_ = true;
        return;
    }
    const float dt = Time::DeltaTime();
    const glm::vec3 own = transform().position();
    // The first update adopts the object's own position, so the glide starts where the camera was
    // placed.
    if (!placed_) {
        followPos_ = {own.x, own.y};
        placed_ = true;
    }

    glm::vec2 point;
    bool hasX = false;
    bool hasY = false;
    FollowedPoint(dt, point, hasX, hasY);
    const bool moveX = followHorizontal && hasX;
    const bool moveY = followVertical && hasY;
    if (snap_) {
        if (moveX) followPos_.x = point.x;
        if (moveY) followPos_.y = point.y;
    } else {
        // The exponential makes the glide independent of frame rate: with smoothTime 0.12, two
        // steps of 0.06 each leave about 61 % of the gap, together the same 37 % as one step of
        // 0.12.
        const float k = smoothTime > 0.0f ? 1.0f - std::exp(-dt / smoothTime) : 1.0f;
        if (moveX) followPos_.x += (point.x - followPos_.x) * k;
        if (moveY) followPos_.y += (point.y - followPos_.y) * k;
    }

    AdvanceZoom(dt);
    float extra = 0.0f;
    if (auto* speedZoom = GetComponent<CameraSpeedZoom>()) {
        if (snap_) speedZoom->Reset();
        // Speed needs a previous point, no jump this frame and a dt that can be divided by;
        // otherwise it counts as 0.
        const bool measured = hasLastPoint_ && !snap_ && dt > 0.0f;
        speedZoom->Advance(measured ? glm::length(point - lastPoint_) / dt : 0.0f, dt);
        extra = speedZoom->ExtraZoom();
    }
    lastPoint_ = point;
    hasLastPoint_ = hasX || hasY;
    snap_ = false;
    // This must come before the bounds, since ViewSize() reads the zoom written here.
    ApplyZoom(*camera, extra);

    // The clamped centre is stored back, so the camera leaves a line as soon as the target turns
    // round, with no hidden overshoot to undo first.
    if (const auto* bounds = GetComponent<CameraBounds>(); bounds && bounds->enabled())
        followPos_ = bounds->Clamp(followPos_, camera->ViewSize() * 0.5f);

    glm::vec2 shake(0.0f);
    if (auto* shaker = GetComponent<CameraShake>(); shaker && shaker->enabled()) {
        shaker->Advance(dt);
        shake = shaker->Offset();
    }
    if (auto* transitions = GetComponent<CameraTransitions>(); transitions && transitions->enabled())
        transitions->Advance(dt);

    transform().SetPosition({followPos_.x + shake.x, followPos_.y + shake.y, own.z});
}

}  // namespace gb
