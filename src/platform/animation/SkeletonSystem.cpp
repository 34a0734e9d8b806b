/*
 * Holds a list of enabled skeletons and advances them in registration order on each OnAnimate. A
 * skeleton stores its system and its index in the list, so removal needs no search. Removal leaves
 * a null that is squeezed out later, because a skeleton may leave while the list is being walked.
 */
#include "platform/animation/SkeletonSystem.h"

#include <algorithm>

#include "platform/animation/SkeletonAnimation.h"

namespace gb {

namespace {
constexpr size_t kActiveReserve = 256;
}

SkeletonSystem::SkeletonSystem(Engine* engine) : engine_(engine) {
    previous_ = current_;
    current_ = this;
    active_.reserve(kActiveReserve);
    if (engine_) engine_->AddSystem(this, kOrder);
    if (Engine::Exists()) {
        for (Behaviour* b : Engine::Get().scene().behaviours()) {
            auto* anim = dynamic_cast<SkeletonAnimation*>(b);
            // Skeletons already held by another system stay with it.
            if (anim && anim->isActiveAndEnabled() && !anim->system_) Register(anim);
        }
    }
}

SkeletonSystem::~SkeletonSystem() {
    for (SkeletonAnimation* a : active_) {
        if (!a) continue;
        a->system_ = nullptr;
        a->systemIndex_ = -1;
    }
    // the engine may already be gone when the system outlived it
    if (engine_ && Engine::Exists() && &Engine::Get() == engine_) engine_->RemoveSystem(this);
    if (current_ == this) current_ = previous_;
}

void SkeletonSystem::Register(SkeletonAnimation* animation) {
    if (!animation || animation->system_) return;
    animation->system_ = this;
    animation->systemIndex_ = static_cast<int>(active_.size());
    active_.push_back(animation);
}

void SkeletonSystem::Unregister(SkeletonAnimation* animation) {
    if (!animation || animation->system_ != this) return;
    const int i = animation->systemIndex_;
    if (i >= 0 && static_cast<size_t>(i) < active_.size() && active_[static_cast<size_t>(i)] == animation) {
        // Nulling rather than erasing keeps the other skeletons' stored indices valid.
        active_[static_cast<size_t>(i)] = nullptr;
        dirty_ = true;
    }
    animation->system_ = nullptr;
    animation->systemIndex_ = -1;
    // During OnAnimate compaction waits, since shifting entries under the loop would make it skip
    // some.
    if (!animating_) Compact();
}

size_t SkeletonSystem::ActiveCount() const {
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [](const SkeletonAnimation* a) { return a; }));
}

void SkeletonSystem::Compact() {
    if (!dirty_) return;
    size_t w = 0;
    for (SkeletonAnimation* a : active_) {
        if (!a) continue;
        // [A, null, C] becomes [A, C], and C's stored index goes from 2 to 1.
        a->systemIndex_ = static_cast<int>(w);
        active_[w++] = a;
    }
    active_.resize(w);
    dirty_ = false;
}

void SkeletonSystem::OnAnimate(float dt) {
    animating_ = true;
    // Skeletons enabled by a listener during this loop start next frame.
    const size_t count = active_.size();
    // Indexing still works if Register grows the vector and moves its storage mid-loop, where
    // iterators would dangle.
    for (size_t i = 0; i < count; ++i)
        if (SkeletonAnimation* a = active_[i]) a->Advance(dt);
    animating_ = false;
    Compact();
}

}  // namespace gb
