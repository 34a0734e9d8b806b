/*
 * Ties a Skeleton and its AnimationState to a game object. Advance moves the animation time, then
 * Refresh applies the state to the local pose and composes the bone transforms, which the drawing
 * calls and BoneWorldPosition read afterwards. skeleton_ and state_ are created and dropped
 * together, so testing either one covers both. Enabling registers the component with the current
 * SkeletonSystem; disabling or destroying it unregisters it.
 */
#include "platform/animation/SkeletonAnimation.h"

#include "platform/render/Renderer.h"

#include "platform/scene/GameObject.h"
#include "platform/render/TextureAtlas.h"
#include "platform/system/Log.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/scene/Time.h"

namespace gb {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data) { SetSkeletonData(std::move(data)); }

SkeletonAnimation::SkeletonAnimation(const std::string& skeletonName) { SetSkeletonData(SkeletonData::Get(skeletonName)); }

SkeletonAnimation::~SkeletonAnimation() {
    if (system_) system_->Unregister(this);
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // Update is still running on state_ while its notifications fire, so resetting state_ here
    // would destroy the object under its own call.
    if (advancing_) {
        Log::Warning("SkeletonAnimation: skeleton data cannot change inside its own notification; ignored");
        return;
    }
    state_.reset();
    skeleton_.reset();
    if (!data) return;
    skeleton_ = std::make_unique<Skeleton>(data);
    // The skeleton has taken its own reference by now, so `data` can be moved; swapping these two
    // lines would hand the skeleton a null pointer.
    state_ = std::make_unique<AnimationState>(std::move(data));
}

TrackEntry* SkeletonAnimation::SetAnimation(int trackIndex, const std::string& animationName, bool loop, float mixDuration) {
    return state_ ? state_->SetAnimation(trackIndex, animationName, loop, mixDuration) : nullptr;
}

void SkeletonAnimation::ClearTrack(int trackIndex) {
    if (state_) state_->ClearTrack(trackIndex);
}

void SkeletonAnimation::ClearTracks() {
    if (state_) state_->ClearTracks();
}

bool SkeletonAnimation::SetSkin(const std::string& skinName) {
    if (!skeleton_ || !skeleton_->SetSkin(skinName)) return false;
    // Has to follow the skin change: the setup names are then looked up in the new skin, and
    // attachments set by game code are dropped.
    skeleton_->SetSlotsToSetupPose();
    return true;
}

float SkeletonAnimation::AnimationDuration(const std::string& animationName) const {
    return state_ ? state_->AnimationDuration(animationName) : 0.0f;
}

void SkeletonAnimation::Advance(float deltaSeconds) {
    if (!state_) return;
    // Spans only the Update call, so the re-posing in Refresh happens with the flag already
    // cleared.
    advancing_ = true;
    state_->Update(unscaledTime ? Time::UnscaledDeltaTime() : deltaSeconds);
    advancing_ = false;
    Refresh();
}

void SkeletonAnimation::Refresh() {
    if (!state_) return;
    // Apply comes first because it writes the local pose that UpdateWorldTransform composes.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::AppendMesh(std::vector<Vertex2D>& out) const {
    if (skeleton_) skeleton_->AppendMesh(out, transform().localToWorld());
}

glm::vec3 SkeletonAnimation::BoneWorldPosition(const std::string& boneName) const {
    const Bone* bone = skeleton_ ? skeleton_->FindBone(boneName) : nullptr;
    if (!bone) return transform().position();
    // worldX and worldY are where the bone's own origin (0, 0) lands in skeleton space; the
    // object's transform takes it on to the world.
    return transform().TransformPoint(glm::vec3(bone->worldX, bone->worldY, 0.0f));
}

void SkeletonAnimation::AppendGeometry(Renderer& renderer) {
    if (!valid()) return;
    if (!renderer.video()) {
        renderer.Append(drawState(), [this](std::vector<Vertex2D>& out) { AppendMesh(out); });
        return;
    }
    // Opaque attachments come from their atlas pixels: a quad each.
    quads_.clear();
    const float pixelsPerUnit = Renderer::PixelsPerUnit(drawLayer());
    const int page = skeleton_->AppendQuads(quads_, transform().localToWorld(), pixelsPerUnit);
    DrawState state = drawState();
    // A page of -1 means plain triangles with zeroed uvs, so the state keeps the texture setting
    // it came with.
    if (page >= 0) state.texture = renderer.Texture(TextureAtlas::Shared().page(page));
    renderer.Submit(state, quads_);
}

void SkeletonAnimation::OnEnabled() {
    SetDrawing(true);
    if (system_) return;
    if (SkeletonSystem* system = SkeletonSystem::Current()) {
        system->Register(this);
    } else {
        // Shared by all instances, so the warning appears once per run and names just the first
        // object affected.
        static bool warned = false;
        if (!warned) Log::Warning("SkeletonAnimation on ", gameObject().name, ": no SkeletonSystem exists; it will not animate");
        warned = true;
    }
}

void SkeletonAnimation::OnDisabled() {
    SetDrawing(false);
    if (system_) system_->Unregister(this);
}

}  // namespace gb
