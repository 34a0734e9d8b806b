// The frame loop. One Engine runs one Scene and the engine systems (physics,
// animation, tweens, input, audio, drawing) in a fixed order each frame:
//   1. systems' OnFrameBegin (input: virtual button states)
//   2. physics: while a fixed step of scaled time has accumulated, the
//      behaviours' OnPhysicsStep, then each system's OnPhysicsStep (the world
//      steps and delivers its notifications)
//   3. OnStart of newly enabled behaviours, then every OnUpdate
//   4. routines and delayed calls whose wait is over; systems' OnAfterRoutines (tweens)
//   5. systems' OnAnimate (skeletal animation and its notifications)
//   6. every OnLateUpdate, then end-of-frame destruction
//   7. systems' OnDraw, unless headless
// The same loop runs headless and windowed; game code cannot tell them apart.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Scene.h"

namespace gb {

class TweenManager;
class ObjectPool;

/// A subsystem driven by the frame loop. Hooks default to doing nothing.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Frame step 1.
    virtual void OnFrameBegin() {}
    /// Frame step 2, once per physics step, after the behaviours' hooks.
    /// `dt` is the fixed step in seconds of game time.
    virtual void OnPhysicsStep(float /*dt*/) {}
    /// Frame step 4, after routines.
    virtual void OnAfterRoutines() {}
    /// Frame step 5; `dt` is the scaled frame time.
    virtual void OnAnimate(float /*dt*/) {}
    /// Frame step 7 (windowed runs only).
    virtual void OnDraw() {}
};

struct EngineDef {
    /// No window or audio device; Step is driven by the caller.
    bool headless = true;
    /// Most physics steps run in one frame; the rest of the backlog is dropped
    /// so a long stall cannot snowball.
    int maxPhysicsStepsPerFrame = 8;
};

class Engine {
public:
    explicit Engine(const EngineDef& def = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine. Precondition: one exists.
    static Engine& Get();
    static bool Exists() { return current_ != nullptr; }

    Scene& scene() { return *scene_; }
    /// The tweens of this engine (advanced in frame step 4).
    TweenManager& tweens() { return *tweens_; }
    /// The object pool of this engine's scene.
    ObjectPool& pool() { return *pool_; }
    bool headless() const { return def_.headless; }

    /// Adds a system; systems run in ascending `order`, then insertion order.
    /// The engine does not own it.
    void AddSystem(EngineSystem* system, int order);
    void RemoveSystem(EngineSystem* system);

    /// Runs one frame that covered `realSeconds` of real time.
    void Step(float realSeconds);
    /// Runs `frames` frames of `realSeconds` each.
    void StepFrames(int frames, float realSeconds = 1.0f / 60.0f);

    /// Asks the main loop to end with this exit status.
    void RequestQuit(int exitCode = 0);
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

private:
    struct SystemEntry {
        EngineSystem* system;
        int order;
    };

    EngineDef def_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<ObjectPool> pool_;
    std::vector<SystemEntry> systems_;
    double physicsAccumulator_ = 0.0;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    Engine* previous_ = nullptr;
    static inline Engine* current_ = nullptr;
};

}  // namespace gb
