// The core of the camera framework, a behaviour on the camera object.
//
// Each late update (after the hero and everything else moved, in game time)
// it runs these phases in order:
//   1. targets: the followed point is the influence-weighted average of the
//      live targets (plus their offsets), per axis;
//   2. follow: on each followed axis the camera glides towards that point
//      (exponential smoothing over `smoothTime`), or jumps to it once after
//      ResetMovement();
//   3. zoom: the eased zoom request advances; a CameraSpeedZoom adds to it;
//   4. bounds: a CameraBounds keeps the view's edges inside its lines;
//   5. shake: a CameraShake's offset is added on top, never fed back into
//      the followed position, so the view returns exactly when it ends;
//   6. transitions: a CameraTransitions advances its cover.
// The extensions are optional components on the same object; the rig finds
// them there each frame, so they can be added or switched off at any time.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/system/Json.h"
#include "platform/scene/Object.h"

namespace gb {

class Camera;
class CameraBounds;
class CameraShake;
class CameraSpeedZoom;
class CameraTransitions;
struct CameraTuning;

/// Easing curves for zoom requests.
enum class CameraEase { Linear, EaseInOut };

/// Starting values of a CameraRig.
struct CameraRigDef {
    bool followHorizontal = true;
    bool followVertical = true;
    /// Seconds for the camera to close about 63 % of its gap to the followed
    /// point; 0 sticks to it.
    float smoothTime = 0.12f;
    float zoom = 1.0f;     ///< starting zoom (see Camera::zoom)
    float minZoom = 0.8f;  ///< zoom requests never go below this
    float maxZoom = 1.0f;  ///< zoom requests never go above this

    GB_JSON_RECORD(CameraRigDef, followHorizontal, followVertical, smoothTime, zoom, minZoom, maxZoom)
};

class CameraRig : public Behaviour {
public:
    explicit CameraRig(const CameraRigDef& def = {});

    /// Adds a Camera (unless there is one), a CameraRig and all four
    /// extensions to `cameraObject`, set up from `tuning`. Returns the rig.
    static CameraRig* Equip(GameObject& cameraObject, const CameraTuning& tuning);

    /// Follow on the x axis; while off the camera keeps its x (bounds still apply).
    bool followHorizontal;
    /// Follow on the y axis.
    bool followVertical;
    /// Seconds; see CameraRigDef::smoothTime.
    float smoothTime;
    float minZoom;
    float maxZoom;

    /// Follows `target` (its world x and y plus `offset`). The influences
    /// (0 to 1 and up) weigh it against the other targets per axis; over
    /// `duration` seconds its influence grows from 0 to full, so adding a
    /// target glides the view instead of cutting. Adding a target twice
    /// updates its values.
    void AddTarget(Transform* target, float horizontalInfluence = 1.0f, float verticalInfluence = 1.0f,
                   float duration = 0.0f, const glm::vec2& offset = glm::vec2(0.0f));
    /// Stops following `target`; no effect if it is not a target.
    void RemoveTarget(Transform* target);
    /// Stops following every target at once.
    void RemoveAllTargets();
    /// Live targets (destroyed objects drop out by themselves).
    int TargetCount() const;
    /// Forgets the glide: the next update puts the camera straight on the
    /// followed point (on the followed axes) and the speed zoom forgets the
    /// measured speed, so a teleported target does not drag the view.
    void ResetMovement();

    /// Zooms by `amount` (positive shows more) over `duration` seconds of
    /// game time. The end value is the current request's end plus `amount`,
    /// kept inside [minZoom, maxZoom]; a duration of 0 or less applies at once.
    void Zoom(float amount, float duration, CameraEase ease = CameraEase::EaseInOut);
    /// The zoom the rig asks for before the speed zoom's share.
    float BaseZoom() const { return zoom_; }
    /// Where the running (or last) zoom request ends.
    float ZoomTarget() const { return zoomTo_; }
    bool IsZooming() const { return zooming_; }

    /// The followed, clamped view centre without any shake offset.
    glm::vec2 FollowPosition() const { return followPos_; }

    /// Seconds by which a timed camera effect may fall short of its duration
    /// and still count as finished: frame times add up with rounding error,
    /// and a 1 s effect stepped in 60 frames must end on the 60th.
    static constexpr float kEndSlack = 1e-4f;

    /// Cubic ease-in-out of t in [0, 1].
    static float EaseInOut(float t);

protected:
    void OnLateUpdate() override;

private:
    struct Target {
        Handle<GameObject> object;
        float horizontal = 1.0f;
        float vertical = 1.0f;
        float duration = 0.0f;
        float age = 0.0f;
        glm::vec2 offset{0.0f};
    };

    /// Phase 1: the followed point on each axis that has any weight.
    void FollowedPoint(float dt, glm::vec2& point, bool& hasX, bool& hasY);
    void AdvanceZoom(float dt);
    void ApplyZoom(Camera& camera, float extra);

    std::vector<Target> targets_;
    glm::vec2 followPos_{0.0f};
    glm::vec2 lastPoint_{0.0f};
    bool placed_ = false;
    bool snap_ = false;
    bool hasLastPoint_ = false;
    bool warnedNoCamera_ = false;

    float zoom_;
    float zoomFrom_;
    float zoomTo_;
    float zoomElapsed_ = 0.0f;
    float zoomDuration_ = 0.0f;
    CameraEase zoomEase_ = CameraEase::EaseInOut;
    bool zooming_ = false;
};

}  // namespace gb
