// Advances every active SkeletonAnimation once per frame in frame step 5
// (after routines and tweens, before the after-frame hooks), so animation
// notifications always fire at the same point of the frame.
#pragma once

#include <vector>

#include "platform/scene/Engine.h"

namespace gb {

class SkeletonAnimation;

class SkeletonSystem : public EngineSystem {
public:
    /// Order among engine systems (see Engine::AddSystem).
    static constexpr int kOrder = 500;

    /// Becomes the current system and picks up skeletons already enabled in
    /// the engine's scene. With `engine` it also adds itself there (at
    /// kOrder) and removes itself again when destroyed.
    explicit SkeletonSystem(Engine* engine = nullptr);
    ~SkeletonSystem() override;
    SkeletonSystem(const SkeletonSystem&) = delete;
    SkeletonSystem& operator=(const SkeletonSystem&) = delete;

    /// The most recently created live system, or null.
    static SkeletonSystem* Current() { return current_; }

    void OnAnimate(float dt) override;

    /// Called by SkeletonAnimation when it is enabled/disabled.
    void Register(SkeletonAnimation* animation);
    void Unregister(SkeletonAnimation* animation);

    /// Active skeletons in registration order (entries may be null until
    /// the next frame compacts the list).
    const std::vector<SkeletonAnimation*>& active() const { return active_; }
    size_t ActiveCount() const;

private:
    void Compact();

    Engine* engine_ = nullptr;
    std::vector<SkeletonAnimation*> active_;
    bool dirty_ = false;
    bool animating_ = false;
    SkeletonSystem* previous_ = nullptr;
    static inline SkeletonSystem* current_ = nullptr;
};

}  // namespace gb
