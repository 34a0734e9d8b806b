// The animated skeleton of a game object: a Skeleton posed by an
// AnimationState, advanced once per frame by the SkeletonSystem (frame step
// 5, where its start/event/complete notifications fire). The object's
// transform places it in the world; a 180° turn about y mirrors it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/scene/Component.h"
#include "platform/render/Drawable.h"
#include "platform/system/Geometry.h"
#include "platform/animation/Skeleton.h"

namespace gb {

class SkeletonSystem;

class SkeletonAnimation : public Behaviour, public Drawable {
public:
    SkeletonAnimation() = default;
    /// Uses `data` (may be null: the component then does nothing).
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);
    /// Uses the cached skeleton file `skeletonName` (SkeletonData::Get).
    explicit SkeletonAnimation(const std::string& skeletonName);
    ~SkeletonAnimation() override;

    /// Replaces the skeleton and its animation state (tracks and listeners
    /// are dropped). Not from inside one of its own notifications.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    /// False when the component has no skeleton data (every call is then a no-op).
    bool valid() const { return skeleton_ != nullptr; }

    /// Null when not valid.
    Skeleton* skeleton() { return skeleton_.get(); }
    const Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() { return state_.get(); }
    const AnimationState* state() const { return state_.get(); }
    const SkeletonData* data() const { return skeleton_ ? &skeleton_->data() : nullptr; }

    /// Shorthands for the state's calls; safe when not valid.
    TrackEntry* SetAnimation(int trackIndex, const std::string& animationName, bool loop, float mixDuration = 0.0f);
    void ClearTrack(int trackIndex);
    void ClearTracks();
    /// Applies the skin and resets the slots to the setup pose. False for an unknown skin.
    bool SetSkin(const std::string& skinName);
    /// Seconds of one play-through of the named animation (0 if unknown).
    float AnimationDuration(const std::string& animationName) const;

    /// Follow real time instead of game time (menus that animate while the
    /// game is paused).
    bool unscaledTime = false;
    /// Submits the mesh to the world layer at this drawable's sorting order
    /// (SetSortingOrder; lower draws first).
    void AppendGeometry(Renderer& renderer) override;

    /// Advances the animation by `deltaSeconds` of game time (real time when
    /// `unscaledTime`), delivers its notifications and re-poses the skeleton.
    /// The SkeletonSystem calls this each frame.
    void Advance(float deltaSeconds);
    /// Re-poses the skeleton from the current animation state without
    /// advancing time (after changing tracks or skins outside the frame step).
    void Refresh();

    /// Appends this frame's world-space triangles (three vertices each, in
    /// slot draw order; counter-clockwise, or clockwise when the object is
    /// mirrored by a flip) with the skeleton tint and slot colours applied.
    void AppendMesh(std::vector<Vertex2D>& out) const;
    /// World position of the named bone's origin; the object's position when
    /// there is no such bone.
    glm::vec3 BoneWorldPosition(const std::string& boneName) const;

private:
    std::vector<Vertex2D> quads_;  // this frame's geometry, kept for its capacity
    friend class SkeletonSystem;
    void OnEnabled() override;
    void OnDisabled() override;

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    SkeletonSystem* system_ = nullptr;
    int systemIndex_ = -1;
    bool advancing_ = false;
};

}  // namespace gb
