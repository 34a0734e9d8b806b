/*
 * Keeps a ring of triangle snapshots copied from a target skeleton and draws them tinted and
 * fading. Each late update ages the live ghosts, then, while ghosting is on, takes a new snapshot
 * once enough time has built up. Drawing reads the same ring, so a ghost keeps the pose and place
 * it was captured with.
 */
#include "platform/animation/SkeletonGhost.h"

#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/scene/Time.h"

namespace gb {

void SkeletonGhost::OnStart() {
    if (target_) return;
    SkeletonAnimation* found = GetComponent<SkeletonAnimation>();
    if (!found) found = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    if (!found) found = gameObject().GetComponentInParent<SkeletonAnimation>();
    target_ = found;
}

void SkeletonGhost::OnEnabled() {
    // Ghosts trail behind the character they copy.
    SetSortingOrder(target_ ? target_->sortingOrder() - 1 : -1);
    SetDrawing(true);
}

void SkeletonGhost::OnDisabled() {
    ClearGhosts();
    SetDrawing(false);
}

void SkeletonGhost::AppendGeometry(Renderer& renderer) {
    if (GhostCount() == 0) return;
    renderer.Append(drawState(), [this](std::vector<Vertex2D>& out) { AppendMesh(out); });
}

void SkeletonGhost::SetGhosting(bool on) {
    // Only the switch from off to on primes the timer, so repeated calls with true don't force
    // extra snapshots.
    if (on && !ghostingEnabled) sinceSnapshot_ = spawnInterval;  // first ghost at once
    ghostingEnabled = on;
}

void SkeletonGhost::ClearGhosts() {
    for (Ghost& g : ghosts_) g.live = false;
}

int SkeletonGhost::GhostCount() const {
    return static_cast<int>(std::count_if(ghosts_.begin(), ghosts_.end(), [](const Ghost& g) { return g.live; }));
}

void SkeletonGhost::OnLateUpdate() {
    const float dt = Time::DeltaTime();
    for (Ghost& g : ghosts_) {
        if (!g.live) continue;
        g.age += dt;
        if (g.age >= fadeDuration) g.live = false;
    }
    if (!ghostingEnabled) return;
    sinceSnapshot_ += dt;
    if (sinceSnapshot_ >= spawnInterval) {
        // Leftover time is dropped, so at most one ghost is taken per frame: with 0.02 s frames
        // and a 0.05 s interval, one comes every third frame, 0.06 s apart.
        sinceSnapshot_ = 0.0f;
        Snapshot();
    }
}

void SkeletonGhost::Snapshot() {
    SkeletonAnimation* target = target_.Get();
    if (!target || maxGhosts <= 0) return;
    const size_t capacity = static_cast<size_t>(maxGhosts);
    if (ghosts_.size() != capacity) {
        ghosts_.resize(capacity);
        // Shrinking can leave the write index past the end: going from 6 slots to 4, index 5
        // becomes 1.
        next_ %= capacity;
    }
    Ghost& g = ghosts_[next_];
    next_ = (next_ + 1) % capacity;
    g.vertices.clear();  // keeps its capacity: no allocation once warmed up
    target->AppendMesh(g.vertices);
    g.age = 0.0f;
    g.live = true;
}

void SkeletonGhost::AppendMesh(std::vector<Vertex2D>& out) const {
    if (ghosts_.empty() || fadeDuration <= 0.0f) return;
    // oldest first: the ring's next slot is the oldest
    for (size_t k = 0; k < ghosts_.size(); ++k) {
        const Ghost& g = ghosts_[(next_ + k) % ghosts_.size()];
        if (!g.live) continue;
        Color c = color;
        // At age 0.15 of 0.3 the factor is 0.5, so a starting alpha of 0.6 becomes 0.3.
        c.a *= std::clamp(1.0f - g.age / fadeDuration, 0.0f, 1.0f);
        for (Vertex2D v : g.vertices) {
            v.color = v.color * c;
            out.push_back(v);
        }
    }
}

}  // namespace gb
