/*
 * Runs tweens inside a real engine stepped in frames of 1/60 s, then compares transforms, captured
 * variables, callbacks and handle state at chosen frame counts. A test usually builds a
 * TweenWorld, starts tweens through the static Tween functions, steps frames and reads back the
 * result. TweenManager::Get() gives the view from the other side: which targets still have tweens
 * and how many tweens are alive. Frame counts are worked out from durations, so changing either
 * one means recalculating the expected values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/Tween.h"
#include "platform/scene/TweenManager.h"

namespace gb {
namespace {

// Tolerance for values that have landed. Readings taken in mid-flight mostly use the wider 1e-3f,
// because elapsed time is a sum of rounded 1/60 s steps.
constexpr float kEps = 1e-4f;

// Frames of 1/60 s: 30 frames are half a second.
struct TweenWorld {
    // Declared before the engine, so it is built first and destroyed last. The fixed seed starts
    // every world on the same random sequence, which ShakesRepeatWithTheSeed depends on.
    Random random{7};
    Engine engine;
    // Must stay below engine: members initialise in declaration order, and this initialiser
    // already uses the scene. The scene owns the object, so the pointer dangles once the object is
    // destroyed.
    GameObject* obj = engine.scene().CreateObject("target");

    void Frames(int n) { engine.StepFrames(n); }
};

TEST(Ease, CurvesHitTheirEndsAndKnownMidpoints) {
    // Covers every curve by its integer value, so a newly added one is checked as soon as
    // kEaseCount includes it. The start must be exactly 0, while the end may be off by rounding.
    for (int32_t i = 0; i < kEaseCount; ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << i;
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, kEps) << i;
        EXPECT_NEAR(EaseValue(e, -3.0f), 0.0f, kEps) << "clamped below, " << i;
    }
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values follow from the curve formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, OutCubic at
    // 0.5 is 1 - 0.5^3 = 0.875, OutSine at 1/3 is sin(30 degrees) = 0.5, and InExpo at 0.9 is 2^-1
    // = 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InOutSine, 0.5f, 0.5f},         {Ease::OutSine, 1.0f / 3.0f, 0.5f},
        {Ease::InExpo, 0.9f, 0.5f},       {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-3f) << static_cast<int>(c.ease) << " at " << c.t;

    // The overshooting families really leave 0..1.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.6f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.15f), 1.0f);
    // Data may hold any integer.
    EXPECT_FALSE(IsValidEase(static_cast<Ease>(kEaseCount)));
    // An unknown curve number falls back to linear, so 0.4 comes back as 0.4.
    EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(99), 0.4f), 0.4f);
}

TEST(Tween, TransformTargetsReachMidAndEndValues) {
    // One row per kind of tween: start sets up the object and launches a half-second tween, and
    // read picks the property to compare with mid and end.
    struct Case {
        const char* name;
        std::function<void(GameObject*)> start;
        std::function<glm::vec3(GameObject*)> read;
        glm::vec3 mid;
        glm::vec3 end;
    };
    auto pos = [](GameObject* o) { return o->transform().position(); };
    auto euler = [](GameObject* o) { return o->transform().localEulerAngles(); };
    auto scale = [](GameObject* o) { return o->transform().localScale; };
    // mid is the value at half time. For the InQuad row the eased progress there is 0.25, so a
    // move of -2 has only reached -0.5.
    const Case cases[] = {
        {"move",
         [](GameObject* o) {
             Tween::Move(o, {4, -2, 0}, 0.5f).SetEase(Ease::Linear);
         },
         pos,
         {2, -1, 0},
         {4, -2, 0}},
        {"moveX keeps y",
         [](GameObject* o) { Tween::MoveX(o, 3, 0.5f).SetEase(Ease::Linear); },
         pos,
         {1.5f, 0, 0},
         {3, 0, 0}},
        {"moveBy",
         [](GameObject* o) {
             // Set before the tween starts, so the offset of 2 counts from x = 1: halfway is 2 and
             // the end is 3, while y stays 1.
             o->transform().localPosition = {1, 1, 0};
             Tween::MoveBy(o, {2, 0, 0}, 0.5f).SetEase(Ease::Linear);
         },
         pos,
         {2, 1, 0},
         {3, 1, 0}},
        {"relative y eased",
         [](GameObject* o) { Tween::MoveY(o, -2, 0.5f).SetRelative().SetEase(Ease::InQuad); },
         pos,
         {0, -0.5f, 0},
         {0, -2, 0}},
        {"rotate the short way",
         [](GameObject* o) {
             // From 350 to 30 the short way is 40 degrees forward through 0, so halfway is 370,
             // read back as 10. Plain interpolation between the two numbers would pass through 190
             // instead.
             o->transform().SetLocalEulerAngles({0, 0, 350});
             Tween::LocalRotate(o, {0, 0, 30}, 0.5f).SetEase(Ease::Linear);
         },
         euler,
         {0, 0, 10},
         {0, 0, 30}},
        {"rotate by a full turn",
         [](GameObject* o) {
             // A relative rotation must not be shortened, or a full turn would become no turn at
             // all. Halfway reads 180, and the finished 360 reads as 0.
             Tween::Rotate(o, {0, 0, 360}, 0.5f).SetRelative().SetEase(Ease::Linear);
         },
         euler,
         {0, 0, 180},
         {0, 0, 0}},
        {"uniform scale",
         [](GameObject* o) { Tween::Scale(o, 0.0f, 0.5f).SetEase(Ease::Linear); },
         scale,
         {0.5f, 0.5f, 0.5f},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh world for each row keeps one case's transform and tweens out of the next.
        TweenWorld w;
        c.start(w.obj);
        w.Frames(15);
        const glm::vec3 mid = c.read(w.obj);
        w.Frames(15);
        const glm::vec3 end = c.read(w.obj);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(mid[i], c.mid[i], 1e-3f) << c.name << " mid axis " << i;
            EXPECT_NEAR(end[i], c.end[i], 1e-3f) << c.name << " end axis " << i;
        }
        EXPECT_FALSE(TweenManager::Get().IsTweening(w.obj)) << c.name;
    }
}

TEST(Tween, AxisMoveLeavesOtherAxesFreeAndLocalMoveIsParentRelative) {
    TweenWorld w;
    GameObject* parent = w.engine.scene().CreateObject("parent");
    parent->transform().localPosition = {10, 0, 0};
    w.obj->transform().SetParent(&parent->transform(), false);
    Tween::LocalMoveX(w.obj, 2, 0.5f).SetEase(Ease::Linear);
    w.Frames(10);
    // The tween must write x alone. If it wrote back the whole position it started with, this 5
    // would be reset to 0 on the next frame.
    w.obj->transform().localPosition.y = 5;  // someone else (physics) moves y meanwhile
    w.Frames(20);
    EXPECT_NEAR(w.obj->transform().localPosition.x, 2, kEps);
    EXPECT_NEAR(w.obj->transform().localPosition.y, 5, kEps);
    // The target 2 is in the parent's space, and the parent stands at 10, so the world position is
    // 12.
    EXPECT_NEAR(w.obj->transform().position().x, 12, kEps);
}

TEST(Tween, DelayHoldsTheStartAndReadsTheStartValueWhenItEnds) {
    TweenWorld w;
    // With SetRelative the end is start + 1, and the start is read only when the delay runs out.
    // The move to 4 below therefore gives an end of 5, not 1.
    Tween::MoveX(w.obj, 1, 0.5f).SetRelative().SetDelay(0.5f).SetEase(Ease::Linear);
    w.Frames(20);
    EXPECT_EQ(w.obj->transform().position().x, 0.0f);
    w.obj->transform().localPosition.x = 4;  // moved during the delay
    // Ten frames use up the rest of the 30-frame delay, and 15 more are half of the tween: 4 + 0.5
    // = 4.5.
    w.Frames(10 + 15);
    EXPECT_NEAR(w.obj->transform().position().x, 4.5f, 1e-3f);
    w.Frames(15);
    EXPECT_NEAR(w.obj->transform().position().x, 5, kEps);
}

TEST(Tween, LoopsRestartOrYoyoAndCompleteOnceAfterTheLast) {
    struct Case {
        int loops;
        LoopType type;
        // 0.6 s is one full loop plus 0.1 s, a fifth of the second. Restart is then at 0.2 * 2 =
        // 0.4, and Yoyo is on its way back at 2 - 0.4 = 1.6.
        float at60;  // x after 0.6 s, early in the second loop
        float end;
    };
    const Case cases[] = {
        {2, LoopType::Restart, 0.4f, 2},
        {2, LoopType::Yoyo, 1.6f, 0},
        {3, LoopType::Yoyo, 1.6f, 2},
    };
    for (const Case& c : cases) {
        TweenWorld w;
        int completions = 0;
        Tween t = Tween::MoveX(w.obj, 2, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        w.Frames(36);
        EXPECT_NEAR(w.obj->transform().position().x, c.at60, 1e-3f) << c.loops;
        EXPECT_EQ(completions, 0);
        // Runs up to the exact end of the last loop: 24 more frames for two loops, 54 for three.
        // An even number of Yoyo loops ends back at the start value.
        w.Frames(30 * c.loops - 36);
        EXPECT_NEAR(w.obj->transform().position().x, c.end, kEps) << c.loops;
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
        w.Frames(60);
        EXPECT_EQ(completions, 1);
    }

    TweenWorld w;
    bool completed = false;
    // A loop count of -1 never finishes. The 600 frames below are 10 s, about a hundred legs,
    // without a completion.
    Tween forever = Tween::Scale(w.obj, 2.0f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    w.Frames(600);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_FALSE(completed);
}

TEST(Tween, UnscaledRunsWhileTheGameIsFrozen) {
    TweenWorld w;
    GameObject* button = w.engine.scene().CreateObject("button");
    Tween::MoveX(w.obj, 1, 0.5f).SetEase(Ease::Linear);
    // The press feedback of a menu button: there and back, in real time.
    bool pressed = false;
    // Two legs of 0.1 s take 0.2 s, so the 15 frames (0.25 s) below are enough, provided the tween
    // ignores the time scale of 0.
    Tween::Scale(button, 0.8f, 0.1f).SetLoops(2, LoopType::Yoyo).SetUnscaled().OnComplete([&] { pressed = true; });
    Time::SetTimeScale(0.0f);
    w.Frames(15);
    EXPECT_TRUE(pressed);
    EXPECT_NEAR(button->transform().localScale.x, 1.0f, kEps);
    EXPECT_EQ(w.obj->transform().position().x, 0.0f);
    Time::SetTimeScale(0.5f);
    w.Frames(30);  // a quarter second of game time
    EXPECT_NEAR(w.obj->transform().position().x, 0.5f, 1e-3f);
}

TEST(Tween, ChainedLegsFromCompletionKeepTheirSpeed) {
    // A projectile flies in legs: each completion starts the next one.
    TweenWorld w;
    int legs = 0;
    // The lambda captures leg by reference and hands a copy of it to OnComplete, so both leg and
    // legs must outlive the tweens that call back.
    std::function<void()> leg = [&] {
        // The first call below counts too, so the fifth call ends the chain after four legs.
        if (++legs > 4) return;
        Tween::MoveX(w.obj, 1, 0.25f).SetRelative().SetEase(Ease::Linear).OnComplete(leg);
    };
    leg();
    // Each leg covers 1 unit in 15 frames. Losing a single frame at a hand-over would leave x
    // about 0.067 short, far outside the tolerance.
    w.Frames(45);  // 0.75 s: three legs of a quarter second
    EXPECT_NEAR(w.obj->transform().position().x, 3, 1e-3f);
    w.Frames(30);
    EXPECT_NEAR(w.obj->transform().position().x, 4, kEps);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST(Tween, KillByTargetWithAndWithoutCompleting) {
    TweenWorld w;
    GameObject* other = w.engine.scene().CreateObject("other");
    int completions = 0;
    Tween::MoveX(w.obj, 5, 1.0f).OnComplete([&] { ++completions; });
    Tween::Scale(w.obj, 3.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completions; });
    Tween keep = Tween::MoveY(other, 1, 1.0f);
    w.Frames(10);
    EXPECT_TRUE(TweenManager::Get().IsTweening(w.obj));

    // Passing true finishes the tweens instead of dropping them: end values are applied and
    // completions run. The result is the number of tweens killed.
    EXPECT_EQ(TweenManager::Get().KillAll(w.obj, true), 2);
    EXPECT_FALSE(TweenManager::Get().IsTweening(w.obj));
    EXPECT_EQ(completions, 2);
    EXPECT_NEAR(w.obj->transform().position().x, 5, kEps);
    EXPECT_NEAR(w.obj->transform().localScale.x, 3, kEps);  // even the one still in its delay
    EXPECT_TRUE(keep.IsActive());

    // Killed without completing, the tween leaves y wherever it was, so the later comparison can
    // be exact.
    const float y = other->transform().position().y;
    EXPECT_EQ(TweenManager::Get().KillAll(other), 1);
    w.Frames(60);
    EXPECT_EQ(other->transform().position().y, y);
    EXPECT_FALSE(keep.IsActive());
    EXPECT_EQ(completions, 2);

    // A completion that restarts a tween on the same target keeps it.
    Tween::MoveX(w.obj, 0, 1.0f).OnComplete([&] { Tween::MoveX(w.obj, 9, 1.0f); });
    // The completion runs inside KillAll and starts a new tween on the target being cleared. That
    // tween must not be swept up in the same call.
    TweenManager::Get().KillAll(w.obj, true);
    EXPECT_TRUE(TweenManager::Get().IsTweening(w.obj));
}

TEST(Tween, KillByHandleAndFromInsideCallbacks) {
    TweenWorld w;
    GameObject* other = w.engine.scene().CreateObject("other");
    Tween victim = Tween::MoveX(other, 5, 1.0f);
    int updates = 0;
    Tween self;
    // The callback captures self by reference, because the handle is assigned only after this
    // whole chain returns. By the time frames run and the callback fires, it names this tween.
    self = Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
        if (++updates == 3) {
            // Kills another tween and then its own while the manager is in the middle of updating,
            // so removal has to be tolerated during that pass.
            victim.Kill();
            self.Kill();
        }
    });
    w.Frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
    // Setters on an ended tween are harmless.
    victim.SetDelay(1).SetEase(Ease::OutBack).OnComplete([] { FAIL(); });
    w.Frames(5);
}

TEST(Tween, HandleOutlivingItsEngineNamesNothing) {
    // Declared outside the block so that the handle survives the engine. Afterwards it must read
    // as inactive, and setters and Kill must do nothing.
    Tween late;
    {
        TweenWorld w;
        late = Tween::MoveX(w.obj, 1, 1.0f);
        EXPECT_TRUE(late.IsActive());
    }
    EXPECT_FALSE(late.IsActive());
    late.SetDelay(1).OnComplete([] {});
    late.Kill();
}

TEST(Tween, DestroyedTargetStopsSilently) {
    TweenWorld w;
    bool completed = false;
    float faded = -1.0f;
    Tween move = Tween::MoveX(w.obj, 5, 0.5f).OnComplete([&] { completed = true; });
    // The fade works only through its two lambdas; the object is passed as the target whose
    // destruction must stop it.
    Tween fade = Tween::Fade(
                     w.obj, [] { return 1.0f; }, [&](float a) { faded = a; }, 0.0f, 0.5f)
                     .OnComplete([&] { completed = true; });
    w.Frames(5);
    w.engine.scene().Destroy(w.obj);
    // Destruction is deferred to the end of the frame, so one step is needed before the last
    // written value is sampled.
    w.Frames(1);
    const float last = faded;
    w.Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(faded, last);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST(Tween, FadesAndValuesDriveTheirSetters) {
    TweenWorld w;
    struct Image {
        float alpha = 1.0f;
    } image;
    // Fade takes its start value from the getter, here 1, so halfway to 0 is 0.5. The target is
    // what makes IsTweening true for this object below.
    Tween::Fade(
        w.obj, [&] { return image.alpha; }, [&](float a) { image.alpha = a; }, 0.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    Color color;
    Tween::Value(Color(0, 0, 0, 0), Color(1, 0.5f, 0, 1), 0.5f, [&](Color c) { color = c; }).SetEase(Ease::Linear);
    glm::vec2 size(0.0f);
    Tween::Value(glm::vec2(0, 10), glm::vec2(4, 20), 0.5f, [&](glm::vec2 v) { size = v; }).SetEase(Ease::Linear);
    w.Frames(15);
    EXPECT_NEAR(image.alpha, 0.5f, 1e-3f);
    EXPECT_TRUE(TweenManager::Get().IsTweening(w.obj));
    EXPECT_NEAR(color.g, 0.25f, 1e-3f);
    EXPECT_NEAR(size.y, 15, 1e-3f);
    w.Frames(15);
    EXPECT_NEAR(image.alpha, 0.0f, kEps);
    EXPECT_TRUE(color == Color(1, 0.5f, 0, 1));
    EXPECT_NEAR(size.x, 4, kEps);

    // Missing pieces are refused with a warning, not a crash.
    const int problems = Log::ProblemCount();
    // A refused tween still returns a handle, just an inactive one. Each refusal adds one logged
    // problem, and the count is compared as a difference because it may not start at zero.
    EXPECT_FALSE(Tween::MoveX(nullptr, 1, 1).IsActive());
    EXPECT_FALSE(Tween::Value(0.0f, 1.0f, 1.0f, nullptr).IsActive());
    EXPECT_EQ(Log::ProblemCount(), problems + 2);
}

TEST(Tween, PunchSpringsBackAndShakeStaysWithinItsStrength) {
    TweenWorld w;
    GameObject* text = w.engine.scene().CreateObject("text");
    Tween::PunchScale(text, {0.5f, 0.5f, 0}, 0.5f, 4, 1.0f).SetEase(Ease::Linear);
    w.obj->transform().localPosition = {3, 2, 0};
    Tween::ShakePosition(w.obj, 0.5f, 1.0f, 20.0f, 180.0f, false, false).SetEase(Ease::Linear);
    float maxScale = 1.0f, minScale = 1.0f, maxOffset = 0.0f;
    // Stops one frame short of the half-second duration. The single frame after the loop then
    // completes both effects, which must restore the starting values exactly, without leftover
    // drift.
    for (int i = 0; i < 29; ++i) {
        w.Frames(1);
        maxScale = std::max(maxScale, text->transform().localScale.x);
        minScale = std::min(minScale, text->transform().localScale.x);
        maxOffset = std::max(maxOffset, glm::length(w.obj->transform().localPosition - glm::vec3(3, 2, 0)));
        // The punch has no z component and the shake was started without z, so those axes must
        // remain untouched, hence the exact comparisons.
        EXPECT_EQ(text->transform().localScale.z, 1.0f);
        EXPECT_EQ(w.obj->transform().localPosition.z, 0.0f);
    }
    EXPECT_GT(maxScale, 1.3f);
    EXPECT_LT(minScale, 0.8f);  // elasticity 1 swings back past the start
    EXPECT_GT(maxOffset, 0.5f);
    EXPECT_LE(maxOffset, 1.0f + kEps);
    w.Frames(1);
    EXPECT_EQ(text->transform().localScale, glm::vec3(1.0f));
    EXPECT_EQ(w.obj->transform().localPosition, glm::vec3(3, 2, 0));

    // Snapped shakes only ever sit on whole units; elasticity 0 never undershoots.
    Tween::ShakePosition(w.obj, 0.3f, 1.0f, 20.0f, 180.0f, true, false).SetUnscaled();
    Tween::PunchScale(text, {0.5f, 0.5f, 0}, 0.5f, 4, 0.0f);
    for (int i = 0; i < 30; ++i) {
        // The shake lasts 0.3 s, or 18 frames, so the later passes also check that it comes to
        // rest on whole units.
        w.Frames(1);
        const glm::vec3 p = w.obj->transform().localPosition;
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        EXPECT_GE(text->transform().localScale.x, 1.0f - kEps);
    }
}

TEST(Tween, ShakesRepeatWithTheSeed) {
    // Each run builds its own world, and with it a newly seeded generator, so the two paths must
    // match float for float.
    auto run = [] {
        TweenWorld w;
        Tween::ShakeRotation(w.obj, 0.5f, 15.0f);
        std::vector<float> path;
        for (int i = 0; i < 30; ++i) {
            w.Frames(1);
            path.push_back(w.obj->transform().localEulerAngles().z);
        }
        return path;
    };
    const std::vector<float> first = run();
    EXPECT_EQ(first, run());
    // Guards against a shake that does nothing, since two constant paths would also be equal.
    EXPECT_NE(first[5], first[10]);
}

}  // namespace
}  // namespace gb
