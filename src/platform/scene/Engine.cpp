/*
 * Advances the game one frame at a time: scaled time is spent in fixed physics steps, then the
 * scene's hooks and the registered systems take turns. Systems sit in one list sorted by order,
 * which every phase walks directly, so hooks must not add or remove systems. A new engine becomes
 * the current one, and its destructor puts the previous one back.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/ObjectPool.h"
#include "platform/scene/Time.h"
#include "platform/scene/TweenManager.h"

namespace gb {

Engine::Engine(const EngineDef& def) : def_(def) {
    previous_ = current_;
    current_ = this;
    Time::Reset();
    Routine::promise_type::WarmPool();
    scene_ = std::make_unique<Scene>();
    systems_.reserve(16);
    tweens_ = std::make_unique<TweenManager>();
    AddSystem(tweens_.get(), 0);
    pool_ = std::make_unique<ObjectPool>(*scene_);
}

Engine::~Engine() {
    // Tween callbacks may hold pointers into the scene; drop them first.
    tweens_->KillEverything();
    // The pool, the tweens and current_ outlive the scene, so teardown code can still reach them
    // through Engine::Get().
    scene_.reset();
    pool_.reset();
    tweens_.reset();
    if (current_ == this) current_ = previous_;
}

Engine& Engine::Get() {
    assert(current_ && "no Engine exists");
    return *current_;
}

void Engine::AddSystem(EngineSystem* system, int order) {
    // Stopping at the first strictly larger order keeps equal orders in insertion order: adding 0
    // to 0, 10 gives 0, 0, 10.
    auto it = std::find_if(systems_.begin(), systems_.end(), [&](const SystemEntry& e) { return e.order > order; });
    systems_.insert(it, {system, order});
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](const SystemEntry& e) { return e.system == system; }),
                   systems_.end());
}

void Engine::Step(float realSeconds) {
    Time::BeginFrame(realSeconds);
    Scene& scene = *scene_;

    for (auto& e : systems_) e.system->OnFrameBegin();

    physicsAccumulator_ += Time::DeltaTime();
    int steps = 0;
    // With a fixed step of 0.02, an accumulated 0.05 runs two steps and carries 0.01 into the next
    // frame. The small tolerance keeps rounding from delaying a step that is due.
    while (physicsAccumulator_ >= Time::FixedDeltaTime() - 1e-7) {
        if (steps == def_.maxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0.0;
            break;
        }
        const float dt = Time::FixedDeltaTime();
        physicsAccumulator_ -= dt;
        ++steps;
        // Repeated before each step, so a behaviour enabled during one step is started before its
        // first OnPhysicsStep in the next.
        scene.RunStartHooks();
        Time::SetInPhysicsStep(true);
        scene.RunPhysicsStepHooks();
        for (auto& e : systems_) e.system->OnPhysicsStep(dt);
        Time::SetInPhysicsStep(false);
    }

    scene.RunStartHooks();
    scene.RunUpdateHooks();

    scene.routines().Tick();
    for (auto& e : systems_) e.system->OnAfterRoutines();

    const float dt = Time::DeltaTime();
    for (auto& e : systems_) e.system->OnAnimate(dt);

    scene.RunLateUpdateHooks();
    scene.FlushDestroyed();

    if (!def_.headless)
        for (auto& e : systems_) e.system->OnDraw();
}

void Engine::StepFrames(int frames, float realSeconds) {
    for (int i = 0; i < frames; ++i) Step(realSeconds);
}

void Engine::RequestQuit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

}  // namespace gb
