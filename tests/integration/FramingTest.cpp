// The fight as the screen frames it: levels played in-process by the bot,
// headless, and every half second of fighting the hero's body box is mapped
// through the gameplay camera onto the 1920 × 1080 canvas and measured
// against every on-screen button. The hero may pass behind a button on the
// way, but must never stand mostly under one while enemies are up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/LevelMode.h"
#include "core/GameManager.h"
#include "enemies/EnemyControl.h"
#include "heroes/InputControl.h"
#include "heroes/PlayerControl.h"
#include "platform/camera/Camera.h"
#include "platform/input/VirtualButtons.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Random.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "screens/LevelFlow.h"
#include "screens/PopupControl.h"
#include "support/HeadlessRun.h"

namespace gb {
namespace {

// PlayAndMeasure builds one level, steps it to its end and takes samples while a living enemy is
// active. For each sample HeroOnCanvas projects the hero's box into canvas pixels, and Overlap
// compares it with the button rectangles gathered at that moment. The tallies come back in a
// Framing, which the parameterised test judges. Both sides must be in the same 1920 × 1080 space
// with y down, or the areas cannot be compared.
constexpr glm::vec2 kCanvas{1920.0f, 1080.0f};

// Area shared by two rectangles, zero when they only touch. Both sides are checked because two
// negative extents would multiply to a positive area: -2 by -3 would give 6.
float Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// The hero's body box on the canvas (y down, as the UI lays out).
Rect HeroOnCanvas(const PlayerControl& hero, const Camera& camera) {
    // Without a box collider the hero is taken as 1 wide and 2 high, standing on the object's
    // position, hence the centre one unit up.
    const auto* box = dynamic_cast<const BoxCollider*>(hero.boxCollision);
    const Transform& t = box ? box->gameObject().transform() : hero.gameObject().transform();
    // A mirrored object has a negative scale, which would turn the size negative; the absolute
    // value prevents that.
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::vec2 size = box ? box->size() * glm::vec2(scale) : glm::vec2(1.0f, 2.0f);
    const glm::vec2 offset = box ? box->offset() * glm::vec2(scale) : glm::vec2(0.0f, 1.0f);
    const glm::vec2 centre = glm::vec2(t.position()) + offset;
    const glm::vec2 low = camera.WorldToViewport(centre - size * 0.5f);
    const glm::vec2 high = camera.WorldToViewport(centre + size * 0.5f);
    // The viewport runs from 0 to 1 with y up, so the top edge comes from the high corner. With
    // low.y 0.4 and high.y 0.6 the box starts at 0.4 × 1080 = 432 and is 216 high.
    return Rect(low.x * kCanvas.x, (1.0f - high.y) * kCanvas.y, (high.x - low.x) * kCanvas.x,
                (high.y - low.y) * kCanvas.y);
}

// The tally of one run. covered never exceeds samples, and worst describes the latest covered
// sample.
struct Framing {
    int samples = 0;
    int covered = 0;
    std::string worst;
};

Framing PlayAndMeasure(int level) {
    testing_support::HeadlessRun world;
    // An empty tally has zero samples, which the caller's minimum of fighting samples turns into a
    // failure.
    if (!world.runtime) return {};
    LevelRun run;
    LevelDef def;
    def.level = level;
    def.hero = HeroType::Tempest;
    def.heroLevel = level;
    def.autoplay = true;
    std::string error;
    Framing out;
    if (!LevelRun::Build(world.scene(), def, &run, &error)) {
        ADD_FAILURE() << error;
        LevelRun::Teardown();
        return out;
    }
    std::vector<std::string> buttons = {InputControl::kMoveLeft, InputControl::kMoveRight, InputControl::kAttack};
    for (const char* skill : InputControl::kSkills) buttons.push_back(skill);

    const int frames = static_cast<int>(600.0f / testing_support::HeadlessRun::kFrame);
    const int every = static_cast<int>(0.5f / testing_support::HeadlessRun::kFrame);
    for (int f = 0; f < frames && run.watcher->result() == "timeout"; ++f) {
        world.Step(1);
        if (f % every != 0) continue;
        PlayerControl* hero = LevelFlow::Player();
        const Camera* camera = Camera::Main();
        if (!hero || !camera || hero->isDead || !GameManager::Ins ||
            GameManager::Ins->gameState != GameState::playing)
            continue;
        bool fighting = false;
        for (Behaviour* b : world.scene().behaviours())
            if (auto* e = dynamic_cast<EnemyControl*>(b); e && e->gameObject().activeInHierarchy() && !e->isDead)
                fighting = true;
        if (!fighting) continue;

        const Rect body = HeroOnCanvas(*hero, *camera);
        // The rectangles are gathered anew for each sample, and a control that reports no
        // on-screen rectangle is left out.
        std::vector<Rect> areas;
        for (const std::string& name : buttons) {
            Rect r;
            if (VirtualButtons::GetOnScreenRect(name, &r)) areas.push_back(r);
        }
        if (PopupControl* popups = run.game.popups)
            if (UiButton* pause = popups->btnPause.Get())
                if (UiRect* r = pause->GetComponent<UiRect>()) areas.push_back(r->CanvasBounds());
        ++out.samples;
        for (const Rect& area : areas) {
            // The share is of the hero's box, not of the button: 12000 shared pixels of a 100 ×
            // 200 body give 0.6, which counts as covered, while exactly half does not. The lower
            // bound of 1 avoids dividing by an empty box.
            const float share = Overlap(body, area) / std::max(1.0f, body.width * body.height);
            if (share > 0.5f) {
                ++out.covered;
                out.worst = "at " + std::to_string(f * testing_support::HeadlessRun::kFrame) + " s the hero (" +
                            std::to_string(int(body.x)) + "," + std::to_string(int(body.y)) + ") is " +
                            std::to_string(int(share * 100)) + "% under a button";
                // One covering button is enough; stopping here keeps a sample from being counted
                // twice.
                break;
            }
        }
    }
    world.scene().DestroyAll();
    LevelRun::Teardown();
    return out;
}

class Framed : public testing::TestWithParam<int> {};

TEST_P(Framed, TheHeroNeverFightsMostlyUnderAButton) {
    const Framing f = PlayAndMeasure(GetParam());
    // More than 20 half-second samples means roughly ten seconds of real fighting, so a run that
    // hardly fought cannot pass by having nothing covered.
    EXPECT_GT(f.samples, 20) << "too little fighting measured";
    EXPECT_EQ(f.covered, 0) << f.covered << " of " << f.samples << " samples; last " << f.worst;
}

INSTANTIATE_TEST_SUITE_P(Levels, Framed, testing::Values(1, 5, 14, 28),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace gb
