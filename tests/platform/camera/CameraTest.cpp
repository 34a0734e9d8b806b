/*
 * Tests the camera framework on a real Engine: the view rectangle, choice of the main camera,
 * following, bounds, zoom, shake, transitions, speed zoom and the tuning file. The CameraWorld
 * tests equip a camera object from a CameraTuning, move a target, step frames of 1/60 s and
 * compare the camera's position or zoom with values worked out by hand. Tuning is handed over when
 * the rig is equipped, so it must be filled in before Build. Many tests switch speed zoom off, so
 * that a moving target cannot change the view size they measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraTuning.h"
#include "platform/scene/Engine.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/system/Storage.h"
#include "platform/scene/Time.h"

namespace gb {
namespace {

// A camera object carrying the whole framework, and a target to follow.
struct CameraWorld : ::testing::Test {
    Engine engine;
    // Not passed to the camera, yet seeding it must make a shake repeat, as
    // ShakeIsTheSameForTheSameSeed checks.
    Random rng{7};
    // These initialisers use engine, so it has to stay declared above them.
    GameObject* cameraObject = engine.scene().CreateObject("camera");
    GameObject* hero = engine.scene().CreateObject("hero");
    CameraRig* rig = nullptr;
    Camera* camera = nullptr;

    // Must run before a test touches rig or camera, which are null until then.
    void Build(CameraTuning tuning = {}) {
        cameraObject->transform().localPosition = {0.0f, 0.0f, -10.0f};
        rig = CameraRig::Equip(*cameraObject, tuning);
        camera = cameraObject->GetComponent<Camera>();
    }
    glm::vec2 CameraXY() const {
        const glm::vec3 p = cameraObject->transform().position();
        return {p.x, p.y};
    }
    // Rounds to whole frames: 0.25 s is 15 frames.
    void Seconds(float s) { engine.StepFrames(static_cast<int>(std::lround(s * 60.0f))); }
};

TEST(CameraView, RectAndViewportFollowPositionAndZoom) {
    Engine engine;
    GameObject* obj = engine.scene().CreateObject("camera");
    auto* cam = obj->AddComponent<Camera>();
    obj->transform().localPosition = {10.0f, 2.0f, -10.0f};

    WorldRect r = cam->ViewRect();
    EXPECT_FLOAT_EQ(r.width(), 12.8f);
    EXPECT_FLOAT_EQ(r.height(), 7.2f);
    // At zoom 1 the view is 12.8 by 7.2 units around the camera, so the left edge is 10 - 6.4 and
    // the top edge 2 + 3.6.
    EXPECT_FLOAT_EQ(r.min.x, 3.6f);
    EXPECT_FLOAT_EQ(r.max.y, 5.6f);

    // A larger zoom value shows more of the world, not less.
    cam->zoom = 2.0f;
    r = cam->ViewRect();
    EXPECT_FLOAT_EQ(r.width(), 25.6f);
    EXPECT_FLOAT_EQ(r.height(), 14.4f);

    // The viewport runs from 0 to 1 with 0.5 at the camera and y upwards. At zoom 2, 6.4 of 25.6
    // units to the right gives 0.5 + 0.25, and 3.6 of 14.4 units down gives 0.5 - 0.25.
    const glm::vec2 vp = cam->WorldToViewport({10.0f + 6.4f, 2.0f - 3.6f});
    EXPECT_FLOAT_EQ(vp.x, 0.75f);
    EXPECT_FLOAT_EQ(vp.y, 0.25f);
    const glm::vec2 back = cam->ViewportToWorld(vp);
    EXPECT_FLOAT_EQ(back.x, 16.4f);
    EXPECT_FLOAT_EQ(back.y, -1.6f);

    cam->zoom = 0.0f;  // nonsense zoom must not produce an empty or inverted view
    EXPECT_GT(cam->ViewRect().width(), 0.0f);
    cam->zoom = NAN;
    EXPECT_GT(cam->ViewRect().width(), 0.0f);
}

TEST(CameraView, MainPrefersTheMarkedCameraAndSkipsInactiveOnes) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    // The last argument creates the object inactive, so this camera exists first but cannot be
    // chosen until it is activated below.
    auto* off = engine.scene().CreateObject("off", nullptr, false)->AddComponent<Camera>();
    auto* first = engine.scene().CreateObject("first")->AddComponent<Camera>();
    auto* second = engine.scene().CreateObject("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);
    second->isMain = true;
    EXPECT_EQ(Camera::Main(), second);
    // The mark stays set, but a disabled camera is passed over and the choice falls back to an
    // unmarked one.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    off->isMain = true;
    off->gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), off);
    engine.scene().DestroyImmediate(&off->gameObject());
    EXPECT_EQ(Camera::Main(), first);
}

TEST_F(CameraWorld, FollowsTargetsByInfluenceWithSmoothingAndSwitches) {
    CameraTuning tuning;
    tuning.speedZoom.enabled = false;
    Build(tuning);
    hero->transform().localPosition = {4.0f, 1.0f, 0.0f};
    rig->AddTarget(&hero->transform());

    engine.StepFrames(1);
    const glm::vec2 afterOne = CameraXY();
    EXPECT_GT(afterOne.x, 0.0f);
    EXPECT_LT(afterOne.x, 1.0f);  // smoothed, not a cut
    Seconds(2.0f);
    EXPECT_NEAR(CameraXY().x, 4.0f, 1e-3f);
    EXPECT_NEAR(CameraXY().y, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(cameraObject->transform().position().z, -10.0f);

    // A second target with half the horizontal weight and no vertical pull.
    GameObject* other = engine.scene().CreateObject("other");
    other->transform().localPosition = {10.0f, 50.0f, 0.0f};
    rig->AddTarget(&other->transform(), 0.5f, 0.0f);
    // Drops the smoothing, so the next frame lands on the goal at once and can be compared
    // exactly.
    rig->ResetMovement();
    engine.StepFrames(1);
    // Each axis is a weighted mean of its own: x is (4 + 5) / 1.5 = 6, while y ignores the second
    // target, whose vertical weight is 0.
    EXPECT_NEAR(CameraXY().x, (4.0f + 0.5f * 10.0f) / 1.5f, 1e-4f);
    EXPECT_NEAR(CameraXY().y, 1.0f, 1e-4f);

    // A destroyed target drops out by itself.
    engine.scene().DestroyImmediate(other);
    EXPECT_EQ(rig->TargetCount(), 1);

    rig->followHorizontal = false;
    hero->transform().localPosition = {-20.0f, -3.0f, 0.0f};
    // The reset must not move a switched-off axis: x stays at 6 although the hero is now at -20.
    rig->ResetMovement();
    engine.StepFrames(1);
    EXPECT_NEAR(CameraXY().x, 6.0f, 1e-4f);  // held
    EXPECT_NEAR(CameraXY().y, -3.0f, 1e-4f);

    // Without targets the camera stays where it was instead of drifting to the origin.
    rig->RemoveAllTargets();
    rig->followHorizontal = true;
    hero->transform().localPosition = {30.0f, 30.0f, 0.0f};
    Seconds(1.0f);
    EXPECT_NEAR(CameraXY().x, 6.0f, 1e-4f);
    EXPECT_NEAR(CameraXY().y, -3.0f, 1e-4f);
}

TEST_F(CameraWorld, TargetAddedWithDurationGlidesIn) {
    CameraTuning tuning;
    // With no smoothing, the position shows the target weights directly.
    tuning.rig.smoothTime = 0.0f;
    tuning.speedZoom.enabled = false;
    Build(tuning);
    GameObject* anchor = engine.scene().CreateObject("anchor");
    rig->AddTarget(&anchor->transform());
    hero->transform().localPosition = {10.0f, 0.0f, 0.0f};
    // The hero gains its weight over 1 s and is followed at an offset of 2, so it pulls towards x
    // = 12.
    rig->AddTarget(&hero->transform(), 1.0f, 1.0f, 1.0f, {2.0f, 0.0f});
    Seconds(0.5f);
    // Halfway the hero weighs 0.5 against the anchor's 1 at x = 0, so the mean is 12 * 0.5 / 1.5 =
    // 4. At full weight it is 12 / 2 = 6.
    EXPECT_NEAR(CameraXY().x, 12.0f * 0.5f / 1.5f, 0.1f);
    Seconds(1.0f);
    EXPECT_NEAR(CameraXY().x, 6.0f, 1e-4f);  // both at full weight
}

struct BoundsCase {
    const char* name;
    // Filled in as pairs of switch and line, in the order left, right, top, bottom.
    CameraBoundsDef bounds;
    glm::vec2 center;
    glm::vec2 expected;
};

TEST(CameraBoundsClamp, KeepsViewEdgesInsideSwitchedOnLines) {
    const glm::vec2 half(6.4f, 3.6f);
    // A centre may come no closer to a line than half the view: 0 + 6.4 on the left, 40 - 6.4 on
    // the right, 5 - 3.6 at the top. Where the lines are closer together than the view, both
    // cannot be kept and the view is centred between them, as with 0 and 8 giving 4.
    const std::vector<BoundsCase> cases = {
        {"all off", {}, {100.0f, -50.0f}, {100.0f, -50.0f}},
        {"inside", {true, -20.0f, true, 20.0f, true, 10.0f, true, -10.0f}, {1.0f, 2.0f}, {1.0f, 2.0f}},
        {"past left", {true, 0.0f, true, 40.0f}, {2.0f, 0.0f}, {6.4f, 0.0f}},
        {"past right", {true, 0.0f, true, 40.0f}, {39.0f, 0.0f}, {33.6f, 0.0f}},
        {"right only", {false, 0.0f, true, 10.0f}, {-100.0f, 0.0f}, {-100.0f, 0.0f}},
        {"narrower than view", {true, 0.0f, true, 8.0f}, {100.0f, 0.0f}, {4.0f, 0.0f}},
        {"past top", {false, 0, false, 0, true, 5.0f, true, -20.0f}, {0.0f, 4.0f}, {0.0f, 1.4f}},
        {"past bottom", {false, 0, false, 0, true, 5.0f, true, -20.0f}, {0.0f, -19.0f}, {0.0f, -16.4f}},
        {"lower than view", {false, 0, false, 0, true, 2.0f, true, -2.0f}, {3.0f, 9.0f}, {3.0f, 0.0f}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CameraBounds b(c.bounds);
        const glm::vec2 got = b.Clamp(c.center, half);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    }
}

TEST_F(CameraWorld, BoundsApplyToTheFollowedView) {
    CameraTuning tuning;
    tuning.speedZoom.enabled = false;
    tuning.bounds = {true, -5.0f, true, 30.0f};
    Build(tuning);
    hero->transform().localPosition = {-4.0f, 0.0f, 0.0f};
    rig->AddTarget(&hero->transform());
    rig->ResetMovement();
    engine.StepFrames(1);
    // Centred on the hero, the left edge would be at -10.4; the bounds hold it at -5, which puts
    // the camera at 1.4.
    EXPECT_NEAR(camera->ViewRect().min.x, -5.0f, 1e-4f);
    hero->transform().localPosition = {29.0f, 0.0f, 0.0f};
    Seconds(3.0f);
    EXPECT_NEAR(camera->ViewRect().max.x, 30.0f, 1e-4f);
}

TEST_F(CameraWorld, ZoomEasesInAndOutAndLandsOnTheClampedTarget) {
    CameraTuning tuning;
    tuning.rig.zoom = 0.8f;
    tuning.speedZoom.enabled = false;
    Build(tuning);

    rig->Zoom(1.0f, 1.0f);  // clamped to maxZoom 1.0
    EXPECT_FLOAT_EQ(rig->ZoomTarget(), 1.0f);
    Seconds(0.25f);
    // Progress from 0 at zoom 0.8 to 1 at zoom 1.0, so the shape of the curve can be checked apart
    // from its range.
    const float quarter = (camera->zoom - 0.8f) / 0.2f;
    EXPECT_GT(quarter, 0.0f);
    EXPECT_LT(quarter, 0.2f);  // slow start; linear would be 0.25
    Seconds(0.25f);
    EXPECT_NEAR(camera->zoom, 0.9f, 1e-3f);  // symmetric curve crosses the middle at half time
    Seconds(0.25f);
    EXPECT_GT((camera->zoom - 0.8f) / 0.2f, 0.8f);  // fast middle, slow end
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(camera->zoom, 1.0f);
    EXPECT_FALSE(rig->IsZooming());
    EXPECT_FLOAT_EQ(camera->ViewRect().width(), 12.8f);

    // The request falls far below the range and stops at the lower limit of 0.8.
    rig->Zoom(-1.0f, 0.0f);  // immediate, visible before the next update
    EXPECT_FLOAT_EQ(camera->zoom, 0.8f);

    Time::SetTimeScale(0.0f);
    rig->Zoom(1.0f, 0.5f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(camera->zoom, 0.8f);  // game time frozen
}

TEST_F(CameraWorld, ShakeOffsetsSitOnTopOfFollowAndVanishWhenItCompletes) {
    CameraTuning tuning;
    tuning.speedZoom.enabled = false;
    Build(tuning);
    hero->transform().localPosition = {3.0f, 1.0f, 0.0f};
    rig->AddTarget(&hero->transform());
    // Settles the follow first, so that any later distance from the followed point is the shake
    // alone.
    rig->ResetMovement();
    engine.StepFrames(1);

    auto* shake = cameraObject->GetComponent<CameraShake>();
    int completed = 0;
    shake->onShakeCompleted = [&] { ++completed; };
    ASSERT_TRUE(shake->Shake(2));
    float largest = 0.0f;
    int frames = 0;
    // The frame limit keeps the test from hanging if the shake never ends.
    while (shake->IsShaking() && frames < 600) {
        engine.StepFrames(1);
        ++frames;
        const glm::vec2 d = CameraXY() - rig->FollowPosition();
        largest = std::max(largest, glm::length(d));
        EXPECT_LE(std::abs(d.x), shake->presets[2].amplitude + 1e-5f);
    }
    EXPECT_GT(largest, 0.02f);
    // The shake ends on the first frame that reaches its duration. The small subtraction keeps a
    // product such as 30.00001 from being rounded up to 31.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(shake->presets[2].duration * 60.0f - 1e-3f)));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(CameraXY(), glm::vec2(3.0f, 1.0f));  // exactly back on the followed point
    engine.StepFrames(30);
    EXPECT_EQ(completed, 1);

    EXPECT_FALSE(shake->Shake(7));
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_NE(Log::LastProblem().find("preset 7"), std::string::npos);
}

TEST_F(CameraWorld, ShakeIsTheSameForTheSameSeed) {
    Build();
    auto* shake = cameraObject->GetComponent<CameraShake>();
    auto run = [&] {
        // Seeding inside the run gives both runs the same random sequence, and Stop at the end
        // lets the second begin from rest.
        rng.Seed(42);
        shake->Shake(1);
        std::vector<glm::vec2> offsets;
        for (int i = 0; i < 10; ++i) {
            // Advanced by hand rather than by engine frames, so the offsets are read without any
            // follow movement.
            shake->Advance(1.0f / 60.0f);
            offsets.push_back(shake->Offset());
        }
        shake->Stop();
        return offsets;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(CameraWorld, TransitionsMoveTheCoverAndReportOnce) {
    CameraTuning tuning;
    // Enter takes 0.5 s and exit 1 s.
    tuning.transitions = {0.5f, 1.0f};
    Build(tuning);
    auto* t = cameraObject->GetComponent<CameraTransitions>();
    EXPECT_FLOAT_EQ(t->CoverAmount(), 0.0f);

    int entered = 0;
    // Entering starts fully covered, before any frame has run, and uncovers the view; exiting
    // covers it again and leaves it covered.
    t->Enter([&] { ++entered; });
    EXPECT_FLOAT_EQ(t->CoverAmount(), 1.0f);
    Seconds(0.25f);
    EXPECT_NEAR(t->Progress(), 0.5f, 1e-3f);
    EXPECT_NEAR(t->CoverAmount(), 0.5f, 1e-3f);
    EXPECT_EQ(entered, 0);
    Seconds(0.25f);
    EXPECT_EQ(entered, 1);
    EXPECT_FLOAT_EQ(t->CoverAmount(), 0.0f);
    EXPECT_EQ(t->Running(), CameraTransitions::Kind::None);

    int exited = 0;
    t->Exit([&] { ++exited; });
    Seconds(1.0f);
    EXPECT_EQ(exited, 1);
    EXPECT_FLOAT_EQ(t->CoverAmount(), 1.0f);
    // Runs on after the end to show that neither callback fires a second time.
    Seconds(1.0f);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(entered, 1);
}

TEST_F(CameraWorld, SpeedZoomWidensForFastTargetsAndSwitchesOff) {
    Build();
    auto* speedZoom = cameraObject->GetComponent<CameraSpeedZoom>();
    rig->AddTarget(&hero->transform());
    rig->ResetMovement();
    // Moves the hero a little before every frame, since the speed has to show as steady movement:
    // 20 units a second is a third of a unit per frame.
    auto runAt = [&](float unitsPerSecond, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            hero->transform().localPosition.x += unitsPerSecond / 60.0f;
            engine.StepFrames(1);
        }
    };
    runAt(3.0f, 1.0f);  // walking pace
    EXPECT_FLOAT_EQ(camera->zoom, 1.0f);
    runAt(20.0f, 2.0f);  // dash
    EXPECT_NEAR(camera->zoom, 1.0f + speedZoom->maxExtraZoom, 0.01f);

    // Teleporting after a reset is not speed.
    hero->transform().localPosition.x += 500.0f;
    // Without the reset, 500 units in one frame would look like 30000 units a second. The dash had
    // also left the full extra zoom in place, so the reset has to let go of that too.
    rig->ResetMovement();
    engine.StepFrames(1);
    EXPECT_LT(camera->zoom, 1.0f + 0.5f * speedZoom->maxExtraZoom);

    runAt(20.0f, 2.0f);
    speedZoom->SetEnabled(false);
    runAt(20.0f, 0.1f);
    EXPECT_FLOAT_EQ(camera->zoom, 1.0f);
}

TEST(CameraTuningFile, PartialAndBrokenTextKeepBuiltInValues) {
    const CameraTuning defaults;
    CameraTuning t = CameraTuning::Parse(R"({"rig": {"maxZoom": 1.5}, "transitions": {"exitDuration": 2}})");
    EXPECT_FLOAT_EQ(t.rig.maxZoom, 1.5f);
    EXPECT_FLOAT_EQ(t.rig.minZoom, defaults.rig.minZoom);
    EXPECT_FLOAT_EQ(t.transitions.exitDuration, 2.0f);
    EXPECT_EQ(t.shake.presets.size(), 3u);

    const int before = Log::ProblemCount();
    t = CameraTuning::Parse("{ not json");
    EXPECT_GT(Log::ProblemCount(), before);
    EXPECT_FLOAT_EQ(t.rig.maxZoom, defaults.rig.maxZoom);

    // Readable JSON with unusable values: limits the wrong way round, a zoom outside them, no
    // presets and a negative time. The checks ask only that the limits end up in order with the
    // zoom between them, not which number wins.
    t = CameraTuning::Parse(
        R"({"rig": {"minZoom": 2, "maxZoom": 1, "zoom": 5}, "shake": {"presets": []},
            "transitions": {"enterDuration": -1}})");
    EXPECT_LE(t.rig.minZoom, t.rig.maxZoom);
    EXPECT_GE(t.rig.zoom, t.rig.minZoom);
    EXPECT_LE(t.rig.zoom, t.rig.maxZoom);
    EXPECT_EQ(t.shake.presets.size(), 3u);
    EXPECT_FLOAT_EQ(t.transitions.enterDuration, 0.0f);
}

TEST(CameraTuningFile, ShippedTuningLoadsThroughStorageWithoutProblems) {
    // Load takes no arguments, so this object must exist before the call even though it is not
    // named again.
    Storage storage(::testing::TempDir() + "/camera_tuning_private", GB_ASSETS_DIR);
    const int before = Log::ProblemCount();
    const CameraTuning t = CameraTuning::Load();
    EXPECT_EQ(Log::ProblemCount(), before) << Log::LastProblem();
    ASSERT_EQ(t.shake.presets.size(), 3u);
    // Light, medium, heavy: each stronger than the one before.
    EXPECT_LT(t.shake.presets[0].amplitude, t.shake.presets[1].amplitude);
    EXPECT_LT(t.shake.presets[1].amplitude, t.shake.presets[2].amplitude);
    EXPECT_LT(t.rig.minZoom, t.rig.maxZoom);
}

}  // namespace
}  // namespace gb
