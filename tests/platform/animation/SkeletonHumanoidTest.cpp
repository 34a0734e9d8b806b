/*
 * Plays the shipped humanoid skeleton as a check on the asset itself, not only on the code. Each
 * frame follows one order: AnimationState::Update moves time and raises notifications, Apply
 * writes the pose into the Skeleton, and UpdateWorldTransform works out where the bones end up.
 * The first test checks timing, events and bone reach for the listed animations. The second checks
 * that loops close and that the other skins change colours but not the shape.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/animation/Skeleton.h"

namespace gb {
namespace {

std::shared_ptr<const SkeletonData> LoadHumanoid() {
    return SkeletonData::LoadFile(std::string(GB_ASSETS_DIR) + "/skeletons/humanoid.json");
}

TEST(SkeletonHumanoid, EveryAnimationPlaysToCompletionWithItsEvents) {
    auto data = LoadHumanoid();
    Skeleton sk(data);
    // the attacks open the hit box, reach the chain point, then close it
    const std::vector<std::string> attackEvents = {"eventStart", "eventCall", "eventEnd"};
    const std::map<std::string, std::vector<std::string>> expected = {
        {"idle", {}}, {"walk", {}}, {"run", {}}, {"atk1", attackEvents}, {"atk2", attackEvents}, {"atk3", attackEvents},
        {"death", {}},
    };
    for (const auto& [name, events] : expected) {
        // A new state for each animation keeps listeners and track time from carrying over; the
        // skeleton is shared, so each animation starts from the pose the last one left.
        AnimationState state(data);
        std::vector<std::string> got;
        int completes = 0;
        state.AddEventListener([&](TrackEntry&, const AnimationEvent& e) { got.push_back(e.name()); });
        state.AddCompleteListener([&](TrackEntry&) { ++completes; });
        ASSERT_NE(state.SetAnimation(0, name, false), nullptr) << name;
        const float duration = data->AnimationDuration(name);
        EXPECT_GT(duration, 0.3f) << name;
        EXPECT_LT(duration, 1.6f) << name;
        // Runs about three frames past the end, so a completion that is missed or raised twice
        // shows in the count.
        for (int frame = 0; frame * (1.0f / 60.0f) < duration + 0.05f; ++frame) {
            state.Update(1.0f / 60.0f);
            state.Apply(sk);
            sk.UpdateWorldTransform();
            // a pose never flings a bone off the character's few metres
            for (const Bone& b : sk.bones()) {
                ASSERT_LT(std::fabs(b.worldX), 3.0f) << name << " " << b.data->name;
                ASSERT_LT(std::fabs(b.worldY), 3.0f) << name << " " << b.data->name;
            }
        }
        EXPECT_EQ(completes, 1) << name;
        EXPECT_EQ(got, events) << name;
        // several keys per moving limb: nothing pops between two keys only
        for (const BoneTimeline& tl : data->FindAnimation(name)->boneTimelines)
            EXPECT_GE(tl.keys.size(), 3u) << name << " " << data->bones[static_cast<size_t>(tl.bone)].name;
    }
}

TEST(SkeletonHumanoid, LoopsCleanlyAndSkinsRecolourTheSameShape) {
    auto data = LoadHumanoid();
    Skeleton sk(data);
    AnimationState state(data);
    // loops end where they begin, so repeating them shows no jump
    for (const char* name : {"idle", "walk", "run"}) {
        state.SetAnimation(0, name, true);
        // Samples just after the start and, with the step below, 0.0001 s before the end. Stopping
        // short matters: a wrapped time would compare the start with itself.
        state.Update(0.0001f);
        state.Apply(sk);
        sk.UpdateWorldTransform();
        // A copy, because the next Apply and update overwrite the skeleton's bones.
        std::vector<Bone> first = sk.bones();
        state.Update(data->AnimationDuration(name) - 0.0002f);
        state.Apply(sk);
        sk.UpdateWorldTransform();
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_NEAR(first[i].worldX, sk.bones()[i].worldX, 2e-3f) << name << " " << first[i].data->name;
            EXPECT_NEAR(first[i].worldY, sk.bones()[i].worldY, 2e-3f) << name << " " << first[i].data->name;
        }
    }

    ASSERT_GE(data->skins.size(), 3u);
    std::vector<Vertex2D> base;
    // The last loop left its pose in the bones, so the reference mesh is taken from the setup
    // pose.
    sk.SetToSetupPose();
    sk.UpdateWorldTransform();
    sk.AppendMesh(base, glm::mat4(1.0f));
    EXPECT_GT(base.size(), 300u);
    // Starts at 1 because index 0 is taken to be the default skin, already measured in base.
    for (size_t s = 1; s < data->skins.size(); ++s) {
        ASSERT_TRUE(sk.SetSkin(data->skins[s]->name));
        sk.SetSlotsToSetupPose();
        std::vector<Vertex2D> variant;
        sk.AppendMesh(variant, glm::mat4(1.0f));
        ASSERT_EQ(variant.size(), base.size()) << data->skins[s]->name;
        size_t recoloured = 0;
        for (size_t i = 0; i < base.size(); ++i) {
            EXPECT_NEAR(variant[i].position.x, base[i].position.x, 1e-4f);
            if (!(variant[i].color == base[i].color)) ++recoloured;
        }
        EXPECT_GT(recoloured, 0u) << data->skins[s]->name;
        // The torso must come from the variant itself, not from the fallback to the default skin.
        EXPECT_NE(sk.FindSlot("torso")->attachment, data->defaultSkin()->Find(data->FindSlotIndex("torso"), "torso"));
    }
}

}  // namespace
}  // namespace gb
