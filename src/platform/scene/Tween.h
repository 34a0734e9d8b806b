// Tweens: a value driven from where it is to where it should be over a
// duration, along an easing curve. Most tweens drive a game object's
// transform; fades and value tweens call a setter each update.
//
//     Tween::MoveX(bullet, 3.0f, 0.5f)
//         .SetEase(Ease::Linear)
//         .SetRelative()
//         .OnComplete([this] { NextLeg(); });
//
// A Tween is a small handle. It reads as empty (IsActive() false) once the
// tween has ended or been killed, and every setter on an empty handle does
// nothing, so game code may keep handles around without checking them.
//
// Defaults: no delay, one play-through, Ease::OutQuad, scaled game time,
// absolute end values. Start values are read from the target when the delay
// is over, so a tween created in a completion callback continues from
// wherever the previous one left the object. Tweens advance in frame step 4,
// after routines. A tween whose target object is destroyed ends silently
// (no completion call).
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

#include "platform/scene/Ease.h"
#include "platform/system/Geometry.h"

namespace gb {

class GameObject;
class TweenManager;

/// How a tween with several loops plays its later loops.
enum class LoopType : int32_t {
    /// Every loop runs from the start value to the end value again.
    Restart = 0,
    /// Loops alternate direction: start to end, end to start, …
    Yoyo = 1,
};

/// Which components of a position a move tween drives. The others stay free
/// for physics or other code to change while the tween runs.
enum TweenAxes : uint8_t {
    kAxisX = 1,
    kAxisY = 2,
    kAxisZ = 4,
    kAxesAll = kAxisX | kAxisY | kAxisZ,
};

class Tween {
public:
    /// The easing of new tweens.
    static constexpr Ease kDefaultEase = Ease::OutQuad;
    /// Vibrations of a punch over its whole duration.
    static constexpr int kDefaultPunchVibrato = 10;
    /// Share of each swing a punch carries back past its start (0 to 1).
    static constexpr float kDefaultPunchElasticity = 1.0f;
    /// Direction changes of a shake per second of its duration.
    static constexpr float kDefaultShakeVibrato = 10.0f;
    /// Degrees by which a shake's direction may stray from plain back and forth (0 to 180).
    static constexpr float kDefaultShakeRandomness = 90.0f;

    /// An empty handle.
    Tween() = default;

    // --- Transform targets. `target` must not be null (an empty handle and
    // a warning otherwise). Durations are seconds; negative ones count as 0,
    // and a tween of duration 0 jumps to its end value at its first update.

    /// Moves the world position to `to` (world units).
    static Tween Move(GameObject* target, glm::vec3 to, float duration);
    /// Moves only the world x (or y, z) to `to`.
    static Tween MoveX(GameObject* target, float to, float duration);
    static Tween MoveY(GameObject* target, float to, float duration);
    static Tween MoveZ(GameObject* target, float to, float duration);
    /// Moves the world position by `offset`; same as Move(...).SetRelative().
    static Tween MoveBy(GameObject* target, glm::vec3 offset, float duration);
    /// Moves the position relative to the parent (local units).
    static Tween LocalMove(GameObject* target, glm::vec3 to, float duration);
    static Tween LocalMoveX(GameObject* target, float to, float duration);
    static Tween LocalMoveY(GameObject* target, float to, float duration);
    static Tween LocalMoveZ(GameObject* target, float to, float duration);
    /// Rotates the world rotation to Euler angles `degrees` (x, y, z), each
    /// angle the short way round. Relative: by `degrees`, the whole way (a
    /// relative 360 on z is one full turn).
    static Tween Rotate(GameObject* target, glm::vec3 degrees, float duration);
    /// The same for the rotation relative to the parent.
    static Tween LocalRotate(GameObject* target, glm::vec3 degrees, float duration);
    /// Scales the local scale to `to`.
    static Tween Scale(GameObject* target, glm::vec3 to, float duration);
    /// Scales every axis of the local scale to `to`.
    static Tween Scale(GameObject* target, float to, float duration);

    // --- Punches: the value springs out by `punch` and swings back to where it
    // was, `vibrato` times over the duration, each swing smaller; `elasticity`
    // 0 never crosses the start, 1 swings as far back as forward.

    /// Punches the local position by `punch` (local units).
    static Tween PunchPosition(GameObject* target, glm::vec3 punch, float duration, int vibrato = kDefaultPunchVibrato,
                               float elasticity = kDefaultPunchElasticity);
    /// Punches the local scale by `punch`.
    static Tween PunchScale(GameObject* target, glm::vec3 punch, float duration, int vibrato = kDefaultPunchVibrato,
                            float elasticity = kDefaultPunchElasticity);
    /// Punches the local rotation by `punch` Euler degrees.
    static Tween PunchRotation(GameObject* target, glm::vec3 punch, float duration, int vibrato = kDefaultPunchVibrato,
                               float elasticity = kDefaultPunchElasticity);

    // --- Shakes: random offsets up to `strength` around the start value,
    // `vibrato` new directions per second, ending back at the start. With
    // `fadeOut` the offsets shrink towards the end. `snapping` rounds the
    // driven value to whole units. Offsets come from Random::Get(), so a
    // seeded game shakes the same way every time.

    /// Shakes the local position by up to `strength` world units per axis.
    static Tween ShakePosition(GameObject* target, float duration, glm::vec3 strength,
                               float vibrato = kDefaultShakeVibrato, float randomness = kDefaultShakeRandomness,
                               bool snapping = false, bool fadeOut = true);
    /// Shakes the local position in the view plane (x and y) by up to `strength`.
    static Tween ShakePosition(GameObject* target, float duration, float strength, float vibrato = kDefaultShakeVibrato,
                               float randomness = kDefaultShakeRandomness, bool snapping = false, bool fadeOut = true);
    /// Shakes the local rotation by up to `strength` Euler degrees per axis.
    static Tween ShakeRotation(GameObject* target, float duration, glm::vec3 strength,
                               float vibrato = kDefaultShakeVibrato, float randomness = kDefaultShakeRandomness,
                               bool snapping = false, bool fadeOut = true);
    /// Shakes the tilt about the view axis (z) by up to `strength` degrees.
    static Tween ShakeRotation(GameObject* target, float duration, float strength, float vibrato = kDefaultShakeVibrato,
                               float randomness = kDefaultShakeRandomness, bool snapping = false, bool fadeOut = true);

    // --- Fades and values.

    /// Fades an alpha reached through `get`/`set` (a renderer's, an image's, a
    /// text's …) to `to`. The tween belongs to `target`: it dies with it and
    /// is killed by KillAll(target). `get` is read once, when the tween starts.
    static Tween Fade(GameObject* target, std::function<float()> get, std::function<void(float)> set, float to,
                      float duration);
    /// Calls `set` each update with a value from `from` to `to`. Not bound to
    /// an object unless SetTarget is called.
    static Tween Value(float from, float to, float duration, std::function<void(float)> set);
    static Tween Value(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> set);
    static Tween Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> set);
    static Tween Value(Color from, Color to, float duration, std::function<void(Color)> set);

    // --- Options (fluent; each returns this handle).

    /// Easing curve. An unknown value (from data) logs a warning and uses Linear.
    Tween& SetEase(Ease ease);
    /// Seconds to wait before the tween starts (same clock as the tween).
    Tween& SetDelay(float seconds);
    /// Number of play-throughs (1 by default; -1 or any negative: forever;
    /// 0 counts as 1) and how later ones play. A yoyo with an even count ends
    /// where it started.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// With true the tween runs on real time, also while the time scale is 0
    /// (menus, pause screens, the music fade).
    Tween& SetUnscaled(bool unscaled = true);
    /// With true the end value is an offset from the start value. No effect
    /// on punches and shakes, which are always relative.
    Tween& SetRelative(bool relative = true);
    /// Binds the tween to an object: it dies with it, and IsTweening/KillAll
    /// on that object see it. Transform tweens and fades are bound already.
    Tween& SetTarget(GameObject* target);
    /// Called once, after the last loop has ended (or on a kill that asks
    /// for completion). Not called when the tween is killed otherwise.
    Tween& OnComplete(std::function<void()> callback);
    /// Called after every update that changed the value.
    Tween& OnUpdate(std::function<void()> callback);

    /// Ends the tween now. With `complete` it first jumps to its end value
    /// and calls its completion callback.
    void Kill(bool complete = false);
    /// True while the tween has not ended or been killed.
    bool IsActive() const;
    /// Identifier; 0 for an empty handle.
    uint64_t id() const { return id_; }
    bool operator==(const Tween& other) const { return id_ == other.id_; }

private:
    friend class TweenManager;
    Tween(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
    // `kind` is a TweenManager::Kind, kept opaque so this header stays small.
    static Tween MoveAxis(int kind, GameObject* target, int axis, float to, float duration);
    static Tween MakePunch(int kind, GameObject* target, glm::vec3 punch, float duration, int vibrato,
                           float elasticity);
    static Tween MakeShake(int kind, GameObject* target, float duration, glm::vec3 strength, float vibrato,
                           float randomness, bool snapping, bool fadeOut);

    uint32_t slot_ = 0;
    uint64_t id_ = 0;
};

}  // namespace gb
