// Runs every tween of the engine. The engine owns one and advances it in
// frame step 4, after routines; game code starts tweens through the Tween
// factories and uses this class to stop them by target.
//
// Tween records are pooled and reused, and the lists they live in are
// reserved up front, so a steady-state frame allocates nothing here.
// Callbacks may start and kill tweens freely while the manager updates:
// tweens started during an update take their first step in the next one,
// and killed ones are swept out once the update is over.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Tween.h"

namespace gb {

class TweenManager final : public EngineSystem {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The live engine's manager. Precondition: an Engine exists.
    static TweenManager& Get();

    /// Advances every tween: scaled ones by `scaledDt`, unscaled ones by
    /// `unscaledDt` seconds. The engine calls it with this frame's times.
    void Update(float scaledDt, float unscaledDt);

    /// Kills every tween bound to `target`. With `complete` each first jumps
    /// to its end value and calls its completion callback. Tweens that those
    /// callbacks start survive. Returns the number killed.
    int KillAll(const GameObject* target, bool complete = false);
    /// Kills every tween of every target (level teardown).
    void KillEverything();
    /// True while a tween bound to `target` is running or waiting for its delay.
    bool IsTweening(const GameObject* target) const;
    /// Number of live tweens.
    size_t ActiveCount() const;

    void OnAfterRoutines() override;

private:
    friend class Tween;

    enum class Kind : uint8_t {
        Move,
        LocalMove,
        Rotate,
        LocalRotate,
        Scale,
        PunchPosition,
        PunchScale,
        PunchRotation,
        ShakePosition,
        ShakeRotation,
        Float,
        Vec2,
        Vec3,
        Color,
    };

    struct Record {
        uint64_t id = 0;  // 0 while the slot is free
        bool dead = false;
        bool started = false;
        Kind kind = Kind::Float;
        uint8_t axes = kAxesAll;
        Handle<GameObject> target;
        bool bound = false;

        // `to` as given; `start` and `end` resolved when the tween starts.
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};
        glm::vec4 start{0.0f};
        glm::vec4 end{0.0f};

        float duration = 0.0f;
        float delay = 0.0f;
        double elapsed = 0.0;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = Tween::kDefaultEase;
        bool unscaled = false;
        bool relative = false;

        // Punches and shakes.
        float vibrato = 0.0f;
        float elasticity = 0.0f;
        float randomness = 0.0f;
        bool snapping = false;
        bool fadeOut = true;
        int shakeSegments = 0;
        int shakeSegment = -1;
        float shakeAngle = 0.0f;
        glm::vec3 shakeFrom{0.0f};
        glm::vec3 shakeTo{0.0f};

        std::function<void()> onComplete;
        std::function<void()> onUpdate;
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<void(glm::vec2)> setVec2;
        std::function<void(glm::vec3)> setVec3;
        std::function<void(gb::Color)> setColor;
    };

    /// A fresh record for a tween of `kind`; the returned handle names it.
    Tween Create(Kind kind, GameObject* target, float duration, Record*& out);
    Record* Find(const Tween& tween);
    /// The live engine's record for `tween`, or null (also without an engine).
    static Record* Live(const Tween& tween);
    const Record* Find(const Tween& tween) const;
    void Kill(Record& r, bool complete);

    void Advance(Record& r);
    void Begin(Record& r);
    void Finish(Record& r);
    void Apply(Record& r, float fraction);
    glm::vec3 ShakeOffset(Record& r, float fraction);
    void NextShakePoint(Record& r);
    /// Removes killed records once nothing iterates over the active list.
    void Sweep();

    std::deque<Record> records_;  // a deque: records never move while callbacks run
    std::vector<uint32_t> active_;
    std::vector<uint32_t> free_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
    bool needsSweep_ = false;
};

}  // namespace gb
