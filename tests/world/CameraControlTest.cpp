/*
 * Steps small scenes frame by frame and checks how the camera control drives shake, bounds, zoom,
 * following and transitions, and how the simple smooth follower moves. Most tests share a fixture
 * that builds an equipped camera, a control pointing at it, a game manager and a hero; a test
 * calls the control, steps the engine and reads the result back from the camera's own components.
 * Time is counted in frames of 1/60 second, so 180 frames are three seconds. One test leaves the
 * camera framework out to show that the control copes without it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameManager.h"
#include "platform/camera/CameraTuning.h"
#include "platform/scene/Engine.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/scene/Time.h"
#include "world/CameraControl.h"
#include "world/CameraSmoothFollow.h"

namespace gb {
namespace {

// The game's camera as the scene assembles it: the framework on the camera
// object, the control beside the game manager, a hero to follow.
struct CameraControlWorld : ::testing::Test {
    // The members below are built in the order they are declared, and each initialiser uses
    // earlier ones, so their order matters: the engine first, then the camera object.
    Engine engine;
    Random rng{3};
    GameManager* game = engine.scene().CreateObject("GameManager")->AddComponent<GameManager>();
    GameObject* cameraObject = engine.scene().CreateObject("Main Camera");
    // Equip puts the framework's components on the bare object, so it has to run before the
    // GetComponent lookups that follow.
    CameraRig* rig = CameraRig::Equip(*cameraObject, Tuning());
    Camera* camera = cameraObject->GetComponent<Camera>();
    CameraBounds* bounds = cameraObject->GetComponent<CameraBounds>();
    CameraShake* shake = cameraObject->GetComponent<CameraShake>();
    // MakeControl reads camera, so this must stay below it.
    CameraControl* control = MakeControl();
    GameObject* hero = engine.scene().CreateObject("hero");

    // Speed zoom is switched off so that the zoom values in the tests come from the control's own
    // calls and not from how fast the hero moves.
    static CameraTuning Tuning() {
        CameraTuning t;
        t.speedZoom.enabled = false;
        return t;
    }
    CameraControl* MakeControl() {
        auto* c = engine.scene().CreateObject("CameraControl")->AddComponent<CameraControl>();
        c->mainCamera = camera;
        return c;
    }
    void Frames(int n) { engine.StepFrames(n); }
};

TEST_F(CameraControlWorld, ShakeRequestsDuringAShakeAreDroppedNotQueued) {
    // The shake's length in whole frames, rounded up. Taking off 0.001 first keeps float error
    // from adding a frame: 24.0001 gives 24, not 25.
    const int shakeFrames = static_cast<int>(std::ceil(shake->presets[2].duration * 60.0f - 1e-3f));
    control->Shake(2);
    EXPECT_TRUE(control->isShaking);
    EXPECT_TRUE(shake->IsShaking());
    Frames(shakeFrames / 2);
    control->Shake(2);  // a second boss hit within the same shake
    // The remainder is computed by subtraction so that odd lengths add up: 25 frames split into 12
    // and 13.
    Frames(shakeFrames - shakeFrames / 2);
    // Ends when the first shake ends: the second request did not restart it.
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_FALSE(control->isShaking);

    // Once the first shake is over, the control accepts requests again.
    control->Shake(2);
    EXPECT_TRUE(shake->IsShaking());
    Frames(shakeFrames);
    EXPECT_FALSE(control->isShaking);

    // A preset that does not exist must not leave the control deaf to later shakes.
    control->Shake(9);
    EXPECT_FALSE(control->isShaking);
    control->Shake(0);
    EXPECT_TRUE(shake->IsShaking());
}

// The right bound moves linearly from 10 to 20 in 180 frames, 10 / 180 per frame, so it stands at
// 15 after 90.
TEST_F(CameraControlWorld, SetBoundRightSlidesOverThreeSecondsAndEndsExactly) {
    Frames(1);  // the game asks from inside a frame
    control->SetBound(10.0f, -10.0f);
    control->SetBoundRight(20.0f);
    // Right after the call the bound already reads as its goal; the slide from 10 shows from the
    // next frame on.
    EXPECT_FLOAT_EQ(control->right(), 20.0f);  // for the rest of this frame
    EXPECT_TRUE(bounds->useRight);
    struct Sample {
        int frame;  // frames after the call
        float right;
    };
    const Sample samples[] = {{1, 10.0f + 10.0f / 180.0f}, {60, 10.0f + 10.0f / 3.0f}, {90, 15.0f}, {179, 20.0f - 10.0f / 180.0f}};
    int stepped = 0;
    for (const Sample& s : samples) {
        // Sample frames count from the call, so only the difference is stepped: 1, 59, 30 and 89
        // frames, then one last frame after the loop.
        Frames(s.frame - stepped);
        stepped = s.frame;
        EXPECT_NEAR(control->right(), s.right, 1e-3f) << "frame " << s.frame;
    }
    Frames(180 - stepped);
    // Compared exactly, unlike the samples: the slide has to finish on the requested value itself,
    // with no rounding left over, and then stay there.
    EXPECT_EQ(control->right(), 20.0f);
    Frames(60);
    EXPECT_EQ(control->right(), 20.0f);
    EXPECT_FLOAT_EQ(control->left(), -10.0f);
}

// A change of time scale reaches the slide one frame late. After 89 normal frames and one at scale
// 0 the bound is at 90 / 180 of 30, which is 15; after resuming, the first frame adds nothing, so
// 90 frames fall just short and the 91st arrives.
TEST_F(CameraControlWorld, SlideFreezesWhileGameTimeIsStopped) {
    Frames(1);
    control->SetBound(0.0f, -20.0f);
    control->SetBoundRight(30.0f);
    Frames(89);
    Time::SetTimeScale(0.0f);
    Frames(1);  // shows the 90th frame's progress
    EXPECT_NEAR(control->right(), 15.0f, 1e-3f);
    Frames(300);
    EXPECT_NEAR(control->right(), 15.0f, 1e-3f);
    Time::SetTimeScale(1.0f);
    Frames(90);
    EXPECT_LT(control->right(), 30.0f);
    Frames(1);
    EXPECT_EQ(control->right(), 30.0f);
}

// SetBound must cancel a slide still under way. If the old one went on, it would drag the right
// bound towards 40, left of the new left bound at 100.
TEST_F(CameraControlWorld, SecondLevelStartLeavesBothBoundsAtItsFirstCheckpoint) {
    // First level: a wave is cleared and the right bound starts sliding open,
    // then the player leaves before it finishes.
    control->SetBound(15.0f, 0.0f);
    control->SetBoundRight(40.0f);
    Frames(60);
    // Next level starts.
    hero->transform().localPosition = {105.0f, 0.0f, 0.0f};
    control->Zoom(false, 0.0f);
    control->SetTarget(&hero->transform());
    control->SetBound(120.0f, 100.0f);
    // Four seconds, longer than a whole slide, so a leftover one would have had time to show.
    Frames(240);
    EXPECT_EQ(control->right(), 120.0f);
    EXPECT_EQ(control->left(), 100.0f);
    const WorldRect view = camera->ViewRect();
    // The view's edges, not just its centre, must lie within the bounds, although the hero at 105
    // stands close to the left one.
    EXPECT_GE(view.min.x, 100.0f - 1e-4f);
    EXPECT_LE(view.max.x, 120.0f + 1e-4f);
}

// Of the frames stepped, 30 + 29 + 1 = 60 run at normal speed, which is the one second asked for;
// the 60 paused ones in between add nothing.
TEST_F(CameraControlWorld, ZoomOutStartsPlayOneSecondOfGameTimeLater) {
    control->Zoom(false, 0.0f);
    EXPECT_FLOAT_EQ(camera->zoom, rig->minZoom);  // immediate zoom-in at level start
    EXPECT_EQ(game->gameState, GameState::menu);

    control->Zoom(true, 1.0f);
    EXPECT_EQ(game->gameState, GameState::menu);
    Frames(30);
    Time::SetTimeScale(0.0f);  // a pause does not count
    Frames(60);
    Time::SetTimeScale(1.0f);
    Frames(29);
    EXPECT_EQ(game->gameState, GameState::menu);
    Frames(1);
    EXPECT_EQ(game->gameState, GameState::playing);
    EXPECT_FLOAT_EQ(camera->zoom, rig->maxZoom);
}

// SetTarget replaces the earlier target instead of joining it, so the count is 1, and the view
// jumps to the hero within one frame.
TEST_F(CameraControlWorld, SetTargetPutsTheViewOnTheHeroAndFollowsOnlyIt) {
    GameObject* old = engine.scene().CreateObject("old");
    rig->AddTarget(&old->transform());
    hero->transform().localPosition = {50.0f, 2.0f, 0.0f};
    control->SetTarget(&hero->transform());
    Frames(1);
    EXPECT_EQ(rig->TargetCount(), 1);
    EXPECT_FLOAT_EQ(camera->Center().x, 50.0f);  // no glide from the old place
    EXPECT_FLOAT_EQ(camera->Center().y, 2.0f);

    // Horizontal following off, vertical on: x stays at 50 while y glides to the hero's new
    // height, hence the tolerance on y alone.
    control->CameraFollow(false, true);
    hero->transform().localPosition = {60.0f, 4.0f, 0.0f};
    Frames(120);
    EXPECT_FLOAT_EQ(camera->Center().x, 50.0f);
    EXPECT_NEAR(camera->Center().y, 4.0f, 1e-3f);
}

// No frame is stepped in this test, so each effect has to be in place when the call returns, the
// exit callback included.
TEST_F(CameraControlWorld, TransitionsSwitchFollowingAndExitCallsBackAtOnce) {
    auto* transitions = cameraObject->GetComponent<CameraTransitions>();
    bool called = false;
    control->TransitionExit([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(rig->followHorizontal);
    EXPECT_FALSE(rig->followVertical);
    EXPECT_EQ(transitions->Running(), CameraTransitions::Kind::Exit);
    EXPECT_FLOAT_EQ(control->timeExit, transitions->exitDuration);

    // Entering takes over from the exit that is still running and turns both follow directions
    // back on.
    control->TransitionEnter();
    EXPECT_TRUE(rig->followHorizontal);
    EXPECT_TRUE(rig->followVertical);
    EXPECT_EQ(transitions->Running(), CameraTransitions::Kind::Enter);

    control->SetZoom(false);
    EXPECT_FALSE(cameraObject->GetComponent<CameraSpeedZoom>()->enabled());
    control->SetZoom(true);
    EXPECT_TRUE(cameraObject->GetComponent<CameraSpeedZoom>()->enabled());
}

// With only a plain Camera in the scene, the calls must report a problem and do nothing, yet play
// must still begin after 0.5 seconds, or 30 frames; otherwise a badly built scene would hang in
// the menu.
TEST(CameraControlScene, CameraWithoutFrameworkLogsAndStillStartsPlay) {
    Engine engine;
    auto* game = engine.scene().CreateObject("GameManager")->AddComponent<GameManager>();
    engine.scene().CreateObject("bare camera")->AddComponent<Camera>();
    auto* control = engine.scene().CreateObject("CameraControl")->AddComponent<CameraControl>();
    // The problem count belongs to the whole process, so only its growth is checked.
    const int before = Log::ProblemCount();
    control->Shake(1);
    control->SetBoundRight(5.0f);
    control->SetTarget(&control->transform());
    control->Zoom(true, 0.5f);
    engine.StepFrames(30);
    EXPECT_GT(Log::ProblemCount(), before);
    EXPECT_FALSE(control->isShaking);
    EXPECT_EQ(game->gameState, GameState::playing);
    // There are no bounds to move, so the request for 5 leaves the reading at 0.
    EXPECT_EQ(control->right(), 0.0f);
}

// A follower and its target as bare objects; target is left unassigned so that a test can choose
// whether there is one.
struct SmoothFollowWorld : ::testing::Test {
    Engine engine;
    GameObject* follower = engine.scene().CreateObject("follower");
    CameraSmoothFollow* follow = follower->AddComponent<CameraSmoothFollow>();
    GameObject* target = engine.scene().CreateObject("target");
};

TEST_F(SmoothFollowWorld, WithoutTargetStaysPut) {
    follower->transform().localPosition = {1.0f, 2.0f, -10.0f};
    engine.StepFrames(60);
    EXPECT_EQ(follower->transform().position(), glm::vec3(1.0f, 2.0f, -10.0f));
}

// The limit applies to the target's position before the offset is added: a target at 30 is held to
// 8, and an offset of 0.5 then puts the follower at 8.5, past MaxRightPos. Depth stays at -10
// although the target is at 0.
TEST_F(SmoothFollowWorld, StopsAtMaxRightPosApartFromOffsetAndKeepsDepth) {
    follower->transform().localPosition = {0.0f, 0.0f, -10.0f};
    follow->target = target;
    follow->MaxLeftPos = -5.0f;
    follow->MaxRightPos = 8.0f;
    target->transform().localPosition = {30.0f, 0.0f, 0.0f};
    for (float offsetX : {0.0f, 0.5f}) {
        follow->offset.x = offsetX;
        engine.StepFrames(300);
        EXPECT_NEAR(follower->transform().position().x, 8.0f + offsetX, 1e-3f);
        EXPECT_FLOAT_EQ(follower->transform().position().z, -10.0f);
    }

    // A follower sitting exactly on its target stays a number.
    follow->offset = glm::vec3(0.0f);
    // With no distance left to cover, dividing by it would give 0 / 0, and a NaN position would
    // never recover.
    target->transform().localPosition = follower->transform().position();
    engine.StepFrames(1);
    EXPECT_FALSE(std::isnan(follower->transform().position().x));
    EXPECT_FLOAT_EQ(follow->delta, 0.0f);
}

}  // namespace
}  // namespace gb
