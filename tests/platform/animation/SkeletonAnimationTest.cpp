/*
 * Runs skeleton components inside a real Engine with a SkeletonSystem attached, and steps whole
 * frames to see what they did. A SkeletonAnimation holds the playback state and the pose, the
 * system moves it forward during the frame, and AppendMesh turns the current pose into world-space
 * vertices. SkeletonGhost sits on the same object and keeps fading copies of past poses. Each test
 * builds the engine before the system, so the system is destroyed first. Frame counts convert to
 * time at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonTestRig.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonGhost.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/scene/Time.h"

namespace gb {
namespace {

// Counts the frames in which a behaviour's late hook ran, to pin down when
// the animation's notifications fire within the frame.
class FrameProbe : public Behaviour {
public:
    // Must be set before the first frame, because both hooks use it without a null check.
    std::vector<std::string>* log = nullptr;
    void OnUpdate() override { log->push_back("update"); }
    void OnLateUpdate() override { log->push_back("late"); }
};

TEST(SkeletonAnimation, SystemAdvancesActiveSkeletonsInTheAnimateStep) {
    Engine engine;
    SkeletonSystem system(&engine);
    GameObject* hero = engine.scene().CreateObject("hero");
    auto* anim = hero->AddComponent<SkeletonAnimation>(test::LoadRig());
    std::vector<std::string> log;
    hero->AddComponent<FrameProbe>()->log = &log;
    anim->state()->AddEventListener([&](TrackEntry&, const AnimationEvent& e) { log.push_back(e.name()); });
    // The next animation is started while the complete notification is still being delivered, so
    // the track has to accept a new entry from inside its own callback.
    anim->state()->AddCompleteListener([&](TrackEntry& e) {
        log.push_back("complete");
        if (e.animationName() == "swing") anim->SetAnimation(0, "loop", true);
    });
    anim->SetAnimation(0, "swing", false);

    engine.StepFrames(7);  // 0.1167 s: past the start event at 0.1
    // Indexed from the end because earlier frames have left their own entries; the last three
    // belong to the seventh frame.
    EXPECT_EQ(log[log.size() - 3], "update");
    EXPECT_EQ(log[log.size() - 2], "eventStart");  // between the frame's update and late hooks
    EXPECT_EQ(log.back(), "late");
    EXPECT_LT(anim->skeleton()->FindBone("arm")->rotation, 90.0f);

    // 37 frames in all make about 0.617 s, past the 0.5 s of "swing", so the listener has already
    // put "loop" on track 0.
    engine.StepFrames(30);
    EXPECT_EQ(anim->state()->GetCurrent(0)->animationName(), "loop");
    EXPECT_EQ(system.ActiveCount(), 1u);

    hero->SetActive(false);  // inactive objects do not animate
    const float before = anim->state()->GetCurrent(0)->trackTime();
    engine.StepFrames(10);
    EXPECT_EQ(anim->state()->GetCurrent(0)->trackTime(), before);
    EXPECT_EQ(system.ActiveCount(), 0u);
    hero->SetActive(true);
    engine.StepFrames(1);
    EXPECT_GT(anim->state()->GetCurrent(0)->trackTime(), before);
}

TEST(SkeletonAnimation, GameTimeScaleFreezesUnlessUnscaled) {
    Engine engine;
    SkeletonSystem system(&engine);
    auto* world = engine.scene().CreateObject("enemy")->AddComponent<SkeletonAnimation>(test::LoadRig());
    auto* menu = engine.scene().CreateObject("cover")->AddComponent<SkeletonAnimation>(test::LoadRig());
    menu->unscaledTime = true;
    world->SetAnimation(0, "loop", true);
    menu->SetAnimation(0, "loop", true);
    Time::SetTimeScale(0.0f);  // the pause popup
    // 30 frames are 0.5 s of unscaled time. The scaled skeleton gets 30 steps of zero length, so
    // its time stays exactly 0.
    engine.StepFrames(30);
    EXPECT_EQ(world->state()->GetCurrent(0)->trackTime(), 0.0f);
    EXPECT_NEAR(menu->state()->GetCurrent(0)->trackTime(), 0.5f, 1e-3f);
    // The scale is set through a static call, not on this engine, so it is put back for whatever
    // runs next.
    Time::SetTimeScale(1.0f);
}

TEST(SkeletonAnimation, MeshFollowsTheObjectAndItsFlip) {
    Engine engine;
    SkeletonSystem system(&engine);
    GameObject* obj = engine.scene().CreateObject("hero");
    auto* anim = obj->AddComponent<SkeletonAnimation>(test::LoadRig());
    obj->transform().localPosition = {5.0f, 1.0f, 0.0f};
    engine.StepFrames(1);
    std::vector<Vertex2D> right, left;
    anim->AppendMesh(right);
    // No frame is stepped between the two meshes, so AppendMesh has to read the transform when it
    // is called. Half a turn about Y mirrors x around the object's own 5: a vertex at 5.5 lands at
    // 4.5.
    obj->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // facing left
    anim->AppendMesh(left);
    ASSERT_EQ(right.size(), left.size());
    ASSERT_FALSE(right.empty());
    for (size_t i = 0; i < right.size(); ++i) {
        EXPECT_NEAR(left[i].position.x - 5.0f, -(right[i].position.x - 5.0f), 1e-4f);
        EXPECT_NEAR(left[i].position.y, right[i].position.y, 1e-4f);
    }
    // The rig's setup pose has the hand at (0.5, 2). The object at (5, 1) takes it to (5.5, 3),
    // and the flip to (4.5, 3).
    const glm::vec3 hand = anim->BoneWorldPosition("hand");
    EXPECT_NEAR(hand.x, 4.5f, 1e-4f);  // the hand sits 0.5 right of centre, mirrored
    EXPECT_NEAR(hand.y, 3.0f, 1e-4f);
}

TEST(SkeletonAnimation, MissingDataMakesEveryCallANoOp) {
    Engine engine;
    SkeletonSystem system(&engine);
    auto* anim = engine.scene().CreateObject("ghost")->AddComponent<SkeletonAnimation>(std::string("no_such_skeleton"));
    EXPECT_FALSE(anim->valid());
    EXPECT_EQ(anim->SetAnimation(0, "idle", true), nullptr);
    EXPECT_FALSE(anim->SetSkin("red"));
    EXPECT_EQ(anim->AnimationDuration("idle"), 0.0f);
    anim->ClearTracks();
    std::vector<Vertex2D> out;
    anim->AppendMesh(out);
    engine.StepFrames(2);
    EXPECT_TRUE(out.empty());
}

TEST(SkeletonAnimation, SystemPicksUpSkeletonsEnabledBeforeItAndSurvivesDestruction) {
    Engine engine;
    GameObject* obj = engine.scene().CreateObject("early");
    auto* anim = obj->AddComponent<SkeletonAnimation>(test::LoadRig());
    anim->SetAnimation(0, "loop", true);
    {
        SkeletonSystem system(&engine);
        // Read before any frame runs, so the system has to find already enabled skeletons while it
        // is being constructed.
        EXPECT_EQ(system.ActiveCount(), 1u);
        engine.StepFrames(3);
        engine.scene().Destroy(obj);
        engine.StepFrames(1);
        EXPECT_EQ(system.ActiveCount(), 0u);
    }
    engine.StepFrames(1);  // no system left: nothing dangles
}

TEST(SkeletonGhost, TrailKeepsRecentPosesAndFadesThemOut) {
    Engine engine;
    SkeletonSystem system(&engine);
    GameObject* hero = engine.scene().CreateObject("hero");
    auto* anim = hero->AddComponent<SkeletonAnimation>(test::LoadRig());
    auto* ghost = hero->AddComponent<SkeletonGhost>();
    // 0.05 s is three frames, so the 30 frames below leave time for about ten ghosts and the cap
    // of 4 decides the count. Four ghosts span only 0.15 s, well inside the 0.5 s fade.
    ghost->spawnInterval = 0.05f;
    ghost->maxGhosts = 4;
    ghost->fadeDuration = 0.5f;
    engine.StepFrames(1);
    EXPECT_EQ(ghost->GhostCount(), 0);

    ghost->SetGhosting(true);
    std::vector<Vertex2D> own;
    anim->AppendMesh(own);
    for (int i = 0; i < 30; ++i) {
        hero->transform().localPosition.x += 0.1f;  // dashing right
        engine.StepFrames(1);
    }
    EXPECT_EQ(ghost->GhostCount(), 4);
    std::vector<Vertex2D> trail;
    ghost->AppendMesh(trail);
    ASSERT_EQ(trail.size(), 4 * own.size());
    // oldest first: further left and fainter than the newest
    const Vertex2D& oldest = trail.front();
    // Each of the four ghosts adds as many vertices as the live mesh, so the last one starts at
    // three times that size.
    const Vertex2D& newest = trail[3 * own.size()];
    EXPECT_LT(oldest.position.x, newest.position.x);
    EXPECT_LT(oldest.color.a, newest.color.a);
    EXPECT_LE(newest.color.a, ghost->color.a * own.front().color.a + 1e-5f);

    ghost->SetGhosting(false);
    // 40 frames are about 0.67 s. Ghosts left over when ghosting stops must go on ageing for the
    // count to reach 0.
    engine.StepFrames(40);  // longer than the fade
    EXPECT_EQ(ghost->GhostCount(), 0);
    trail.clear();
    ghost->AppendMesh(trail);
    EXPECT_TRUE(trail.empty());
}

}  // namespace
}  // namespace gb
