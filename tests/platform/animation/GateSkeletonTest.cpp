// The arena gate as it is drawn through its three animations: "mo" raises
// the barrier, "xoay" keeps it swirling, "dong" folds it away when the way
// opens. Every part of a raised barrier belongs inside its glow, and a
// folded gate leaves nothing behind on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/animation/Skeleton.h"

namespace gb {
namespace {

const std::string kGate = std::string(GB_ASSETS_DIR) + "/skeletons/gates/gate.json";

struct GatePlayer {
    std::shared_ptr<const SkeletonData> data = SkeletonData::LoadFile(kGate);
    Skeleton skeleton{data};
    AnimationState state{data};

    // Runs `seconds` of frames; `look` sees every frame's triangles.
    template <typename Look>
    void Run(float seconds, Look&& look) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            state.Update(1.0f / 60.0f);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            std::vector<Vertex2D> mesh;
            skeleton.AppendMesh(mesh, glm::mat4(1.0f));
            look(mesh);
        }
    }
    void Run(float seconds) {
        Run(seconds, [](const std::vector<Vertex2D>&) {});
    }
};

// The widest reach in x of a slot's attachment as posed now (0 for none).
float Reach(const Skeleton& skeleton, const Slot& slot) {
    float reach = 0.0f;
    if (!slot.attachment) return reach;
    const Bone& bone = skeleton.bones()[static_cast<size_t>(slot.data->bone)];
    for (glm::vec2 p : slot.attachment->mesh.positions) reach = std::max(reach, std::fabs(bone.LocalToSkeleton(p).x));
    return reach;
}

// Whether `bone` is the portal or hangs from it.
bool OnPortal(const Skeleton& skeleton, int bone) {
    for (; bone >= 0; bone = skeleton.bones()[static_cast<size_t>(bone)].parent)
        if (skeleton.bones()[static_cast<size_t>(bone)].data->name == "portal") return true;
    return false;
}

TEST(GateSkeleton, EveryPartOfARaisedBarrierStaysWithinItsGlow) {
    GatePlayer gate;
    ASSERT_TRUE(gate.data);
    // Frame by frame, the widest visible part of the portal against the
    // halo, the soft glow that outlines the barrier.
    float worst = 0.0f;
    std::string culprit;
    auto look = [&](const std::vector<Vertex2D>&) {
        float glow = 0.0f;
        for (const Slot& slot : gate.skeleton.slots())
            if (slot.data->name == "halo") glow = Reach(gate.skeleton, slot);
        ASSERT_GT(glow, 0.0f);
        for (const Slot& slot : gate.skeleton.slots()) {
            if (slot.data->name == "halo" || slot.color.a <= 0.02f || !OnPortal(gate.skeleton, slot.data->bone)) continue;
            const float ratio = Reach(gate.skeleton, slot) / glow;
            if (ratio > worst) worst = ratio, culprit = slot.data->name;
        }
    };
    ASSERT_TRUE(gate.state.SetAnimation(0, "mo", false));
    gate.Run(gate.data->AnimationDuration("mo"), look);
    ASSERT_TRUE(gate.state.SetAnimation(0, "xoay", true));
    gate.Run(2.0f * gate.data->AnimationDuration("xoay"), look);
    EXPECT_LE(worst, 1.0f) << "\"" << culprit << "\" reaches out of the barrier's glow by a factor " << worst;
}

TEST(GateSkeleton, AFoldedGateLeavesNothingOnTheGroundAndRisesWhole) {
    GatePlayer gate;
    ASSERT_TRUE(gate.data);
    ASSERT_TRUE(gate.state.SetAnimation(0, "mo", false));
    gate.Run(1.0f);
    ASSERT_TRUE(gate.state.SetAnimation(0, "dong", false));
    float strongest = 1.0f;
    gate.Run(gate.data->AnimationDuration("dong") + 1.0f, [&](const std::vector<Vertex2D>& mesh) {
        strongest = 0.0f;
        for (const Vertex2D& v : mesh) strongest = std::max(strongest, v.color.a);
    });
    EXPECT_LT(strongest, 0.01f) << "something of the folded gate is still drawn";

    // Raised again, the gate stands whole: its base on the ground and its cap on top.
    ASSERT_TRUE(gate.state.SetAnimation(0, "mo", false));
    float low = 1e9f, high = -1e9f;
    gate.Run(gate.data->AnimationDuration("mo") + 0.1f, [&](const std::vector<Vertex2D>& mesh) {
        low = 1e9f, high = -1e9f;
        for (const Vertex2D& v : mesh)
            if (v.color.a > 0.9f) low = std::min(low, v.position.y), high = std::max(high, v.position.y);
    });
    EXPECT_LT(low, 0.0f);
    EXPECT_GT(high, 3.5f);
}

}  // namespace
}  // namespace gb
