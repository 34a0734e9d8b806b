/*
 * Builds checkpoints out of scene objects, box colliders and gate animations, and spaces them
 * along x. Build sets the parts in coordinates local to their checkpoint and records each
 * checkpoint in the list. Apply then goes over the whole list and measures from each left barrier,
 * so it can run again after a distance has changed.
 */
#include "level/CheckpointControl.h"

#include <string>

#include "core/Config.h"
#include "level/Checkpoint.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/animation/SkeletonAnimation.h"

namespace gb {

namespace {

// A barrier is a wall the hero cannot walk through, taller than the view.
constexpr glm::vec2 kBarrierSize{0.6f, 14.0f};
// The start trigger: thin, and tall enough that a jumping hero still meets it.
constexpr glm::vec2 kTriggerSize{0.3f, 14.0f};
constexpr int kGateSortingOrder = 5;

// Accepts null, so callers can pass an optional part straight from its handle.
void SetX(GameObject* object, float x) {
    if (!object) return;
    glm::vec3 p = object->transform().position();
    object->transform().SetPosition({x, p.y, 0.0f});
}

GameObject* Barrier(Scene& scene, Transform& parent, const char* name, float x, float y) {
    GameObject* barrier = scene.CreateObject(name, &parent);
    barrier->transform().localPosition = {x, y, 0.0f};
    // A negative lookup result becomes layer 0, so the object does not end up with a negative
    // layer.
    barrier->layer = std::max(0, Layers::NameToLayer("Ground"));
    BoxColliderDef box;
    box.size = kBarrierSize;
    // Raises the box by half its height so that it stands on the object's y: 14 units tall, it is
    // centred 7 above the ground.
    box.offset = {0.0f, kBarrierSize.y * 0.5f};
    box.friction = 0.0f;
    barrier->AddComponent<BoxCollider>(box);
    return barrier;
}

SkeletonAnimation* Gate(Scene& scene, Transform& parent, const char* name, float x, float y) {
    GameObject* gate = scene.CreateObject(name, &parent);
    gate->transform().localPosition = {x, y, 0.0f};
    auto* animation = gate->AddComponent<SkeletonAnimation>(CheckpointControl::kGateSkeleton);
    animation->SetSortingOrder(kGateSortingOrder);
    return animation;
}

}  // namespace

// With the default distances, checkpoint 1 goes to x = 16. If its left barrier is then at 14, the
// trigger goes to 15 and the right barrier to 33.2.
void CheckpointControl::Apply() {
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        Checkpoint* checkpoint = checkpoints[i].Get();
        if (!checkpoint) continue;
        // The root moves first because its children move with it; leftX read before this would be
        // out of date. A null entry still uses up its index, leaving a gap instead of shifting the
        // later checkpoints.
        SetX(&checkpoint->gameObject(), static_cast<float>(i) * offsetTwoCheckpoint);
        GameObject* left = checkpoint->checkLeft.Get();
        if (!left) continue;
        const float leftX = left->transform().position().x;
        SetX(checkpoint->checkRight.Get(), leftX + distanceInCheckpoint);
        SetX(checkpoint->checkMid.Get(), leftX + distanceCheckLeft);
        if (SkeletonAnimation* gate = checkpoint->effectLeft.Get()) SetX(&gate->gameObject(), leftX);
        if (SkeletonAnimation* gate = checkpoint->effectRight.Get())
            SetX(&gate->gameObject(), leftX + distanceInCheckpoint);
    }
}

void CheckpointControl::Build(Scene& scene, int count, Transform* parent, float leftX, float groundY) {
    for (int i = 0; i < count; ++i) {
        GameObject* root = scene.CreateObject("checkpoint" + std::to_string(i), parent, false);
        Transform& t = root->transform();
        auto* checkpoint = root->AddComponent<Checkpoint>();
        // The gates are siblings of the barriers, so a barrier switched off
        // still shows its gate shutting down.
        checkpoint->checkLeft = Barrier(scene, t, "checkLeft", leftX, groundY);
        checkpoint->checkRight = Barrier(scene, t, "checkRight", leftX + distanceInCheckpoint, groundY);
        checkpoint->effectLeft = Gate(scene, t, "effectLeft", leftX, groundY);
        checkpoint->effectRight = Gate(scene, t, "effectRight", leftX + distanceInCheckpoint, groundY);
        GameObject* mid = scene.CreateObject("checkMid", &t);
        mid->tag = Config::TAG_CHECKPOINT;
        mid->layer = std::max(0, Layers::NameToLayer("Trigger"));
        mid->transform().localPosition = {leftX + distanceCheckLeft, groundY, 0.0f};
        BoxColliderDef trigger;
        trigger.size = kTriggerSize;
        trigger.offset = {0.0f, kTriggerSize.y * 0.5f};
        trigger.isTrigger = true;
        mid->AddComponent<BoxCollider>(trigger);
        checkpoint->checkMid = mid;
        // Appended, not replaced: a second Build continues the spacing after the existing entries,
        // though its object names start again at checkpoint0.
        checkpoints.push_back(checkpoint);
    }
    // The roots have been given no position of their own until this call spreads them out.
    Apply();
}

}  // namespace gb
