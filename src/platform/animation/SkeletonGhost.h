// The afterimage trail of a skeleton: while on, it snapshots the skeleton's
// world triangles every `spawnInterval` seconds and draws the last few
// snapshots behind it, each fading out over `fadeDuration` (the ghosts
// behind a dashing hero). Switching it off lets the existing ghosts fade.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/render/Drawable.h"
#include "platform/system/Geometry.h"

namespace gb {

class SkeletonAnimation;

class SkeletonGhost : public Behaviour, public Drawable {
public:
    /// Whether new snapshots are taken.
    bool ghostingEnabled = false;
    /// Seconds of game time between snapshots.
    float spawnInterval = 0.05f;
    /// Most ghosts alive at once; the oldest is reused first.
    int maxGhosts = 6;
    /// Seconds a ghost takes to fade from `color`'s alpha to nothing.
    float fadeDuration = 0.3f;
    /// Multiplied into the ghost vertices; its alpha is the starting opacity.
    Color color = Color(0.55f, 0.8f, 1.0f, 0.6f);

    /// The skeleton to follow. When unset, OnStart takes the first one on
    /// this object, its children or its parents.
    void SetTarget(SkeletonAnimation* target) { target_ = target; }
    SkeletonAnimation* target() const { return target_.Get(); }

    /// Turns the trail on or off (off keeps the ghosts fading out).
    void SetGhosting(bool on);
    /// Drops every ghost at once.
    void ClearGhosts();
    /// Ghosts still visible.
    int GhostCount() const;

    /// Appends the ghosts' triangles, oldest (faintest) first.
    void AppendMesh(std::vector<Vertex2D>& out) const;
    /// Submits the ghosts to the world layer, just behind their skeleton.
    void AppendGeometry(Renderer& renderer) override;

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    /// After the skeletons have been posed for the frame (frame step 6).
    void OnLateUpdate() override;

private:
    struct Ghost {
        std::vector<Vertex2D> vertices;
        float age = 0.0f;
        bool live = false;
    };
    void Snapshot();

    Handle<SkeletonAnimation> target_;
    std::vector<Ghost> ghosts_;
    size_t next_ = 0;
    float sinceSnapshot_ = 0.0f;
};

}  // namespace gb
