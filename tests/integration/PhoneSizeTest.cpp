// The fight's layout measured at phone size: the level's canvas (HUD,
// on-screen controls, the pause button and the pause, win and game-over
// popups, each opened in turn) in a real level, every text at least the
// smallest readable size and every button at least 44 points each way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/LevelMode.h"
#include "platform/input/VirtualButtons.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "heroes/InputControl.h"
#include "screens/CanvasGamePlay.h"
#include "screens/Gameover.h"
#include "screens/Pause.h"
#include "screens/PhoneSize.h"
#include "screens/PopupControl.h"
#include "screens/UIGamePlay.h"
#include "screens/Win.h"
#include "support/HeadlessRun.h"

namespace gb {
namespace {

// Every shown text and button under the scene's canvases; what falls short.
std::vector<std::string> Shortfalls(const GameScene& game, const std::string& where) {
    std::vector<std::string> out;
    std::vector<UiText*> texts;
    std::vector<UiButton*> buttons;
    std::vector<GameObject*> roots;
    if (game.canvas) roots.push_back(&game.canvas->gameObject());
    if (game.gameCanvas) roots.push_back(&game.gameCanvas->gameObject());
    if (game.popups) roots.push_back(&game.popups->gameObject());
    for (GameObject* root : roots) {
        root->GetComponentsInChildren<UiText>(texts);
        root->GetComponentsInChildren<UiButton>(buttons);
    }
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    std::sort(buttons.begin(), buttons.end());
    buttons.erase(std::unique(buttons.begin(), buttons.end()), buttons.end());
    for (UiText* t : texts) {
        if (!t->enabled() || t->text().empty()) continue;
        if (t->bestFit) t->Layout();
        const float size = t->bestFit ? t->fittedSize() : t->style.size;
        if (size + 0.5f < PhoneSize::kMinText)
            out.push_back(where + ": text \"" + t->text() + "\" (" + t->gameObject().name + ") is " +
                          std::to_string(int(size)) + " px");
    }
    for (UiButton* button : buttons) {
        const UiRect* r = button->GetComponent<UiRect>();
        if (!r) continue;
        const Rect box = r->CanvasBounds();
        if (box.width + 0.5f < PhoneSize::kMinTouch || box.height + 0.5f < PhoneSize::kMinTouch)
            out.push_back(where + ": button " + button->gameObject().name + " is " + std::to_string(int(box.width)) +
                          " x " + std::to_string(int(box.height)) + " px");
    }
    std::vector<std::string> names = {InputControl::kMoveLeft, InputControl::kMoveRight, InputControl::kAttack};
    for (const char* skill : InputControl::kSkills) names.push_back(skill);
    for (const std::string& name : names) {
        Rect box;
        if (VirtualButtons::GetOnScreenRect(name, &box) &&
            (box.width + 0.5f < PhoneSize::kMinTouch || box.height + 0.5f < PhoneSize::kMinTouch))
            out.push_back(where + ": control " + name + " is " + std::to_string(int(box.width)) + " px");
    }
    return out;
}

TEST(PhoneSize, EveryTextReadsAndEveryButtonTakesAThumb) {
    EXPECT_NEAR(PhoneSize::kMinTouch, 115.0f, 1.0f);
    testing_support::HeadlessRun world;
    ASSERT_TRUE(world.runtime);
    LevelRun run;
    ASSERT_TRUE(testing_support::StartFirstFight(world, run));  // past the cover and the entrance, into the first fight

    std::vector<std::string> faults = Shortfalls(run.game, "hud");
    PopupControl& popups = *run.game.popups;
    const struct {
        const char* name;
        std::function<void()> open, close;
    } popupCases[] = {
        {"pause", [&] { popups.OnClickBtnPause(); }, [&] { popups.pause->OnClickResume(); }},
        {"win", [&] { popups.OpenWin(); }, [&] { popups.win->gameObject().SetActive(false); }},
        {"game over", [&] { popups.OpenGameOver(); }, [&] { popups.gameover->gameObject().SetActive(false); }},
    };
    for (const auto& c : popupCases) {
        c.open();
        world.Step(150);
        for (const std::string& f : Shortfalls(run.game, c.name)) faults.push_back(f);
        c.close();
        world.Step(2);
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
    world.scene().DestroyAll();
    LevelRun::Teardown();
}

// A drawn part of the fight's screen and the group it belongs to: one of the
// HUD's blocks (the hero's status, the wave marker, the boss bar), a button or
// an on-screen control.
struct Part {
    std::string group, name;
    Rect box;
    bool hud = false;
};

// The HUD block an element belongs to: the HUD's child it hangs under, or
// the grandchild for the top-centre fight status, whose parts are blocks of
// their own.
std::string HudBlock(const GameObject& element, const GameObject& hud) {
    const Transform* t = &element.transform();
    std::vector<const Transform*> chain;
    for (; t && t != &hud.transform(); t = t->parent()) chain.push_back(t);
    if (!t || chain.empty()) return "";
    const Transform* block = chain.back();
    if (block->gameObject().name == "FightStatus" && chain.size() >= 2) block = chain[chain.size() - 2];
    return block->gameObject().name;
}

std::vector<Part> FightParts(const GameScene& game) {
    std::vector<Part> parts;
    const GameObject& hud = game.hud->gameObject();
    std::vector<UiRect*> rects;
    hud.GetComponentsInChildren<UiRect>(rects);
    for (UiRect* r : rects) {
        const GameObject& o = r->gameObject();
        if (!o.GetComponent<UiImage>() && !o.GetComponent<UiText>()) continue;
        if (const UiText* text = o.GetComponent<UiText>(); text && text->text().empty()) continue;
        parts.push_back({HudBlock(o, hud), o.name, r->CanvasBounds(), true});
    }
    std::vector<UiButton*> buttons;
    if (game.canvas) game.canvas->gameObject().GetComponentsInChildren<UiButton>(buttons);
    for (UiButton* b : buttons)
        if (const UiRect* r = b->GetComponent<UiRect>()) parts.push_back({"button " + b->gameObject().name, b->gameObject().name, r->CanvasBounds(), false});
    std::vector<std::string> names = {InputControl::kMoveLeft, InputControl::kMoveRight, InputControl::kAttack};
    for (const char* skill : InputControl::kSkills) names.push_back(skill);
    for (const std::string& name : names) {
        Rect box;
        if (VirtualButtons::GetOnScreenRect(name, &box)) parts.push_back({"control " + name, name, box, false});
    }
    return parts;
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouch = 1.0f;  // shared edges and rounding
    return a.x + kTouch < b.xMax() && b.x + kTouch < a.xMax() && a.y + kTouch < b.yMax() && b.y + kTouch < a.yMax();
}

// With a boss on the field, the hero's status, the wave marker and the boss
// bar each keep their own room, clear of one another and of every button.
TEST(PhoneSize, TheHudsBlocksNeverOverlapEachOtherOrAButton) {
    testing_support::HeadlessRun world;
    ASSERT_TRUE(world.runtime);
    LevelRun run;
    ASSERT_TRUE(testing_support::StartFirstFight(world, run));
    ASSERT_TRUE(run.game.hud);
    run.game.hud->UpdateBoss(EnemyType::boss1, 600.0f, 1000.0f);
    world.Step(2);

    const std::vector<Part> parts = FightParts(run.game);
    std::set<std::string> blocks;
    for (const Part& p : parts)
        if (p.hud) blocks.insert(p.group);
    for (const char* expected : {"Boss", "Wave", "HpBarFrame", "ExpBarFrame"})
        EXPECT_TRUE(blocks.count(expected)) << "no " << expected << " drawn";
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            const Part &a = parts[i], &b = parts[j];
            if (!(a.hud || b.hud) || a.group == b.group) continue;
            const bool statusPanel = a.hud && b.hud && a.group != "Boss" && a.group != "Wave" && b.group != "Boss" &&
                                     b.group != "Wave";
            if (statusPanel) continue;  // the hero's status is laid out as one block
            EXPECT_FALSE(Overlap(a.box, b.box))
                << a.group << "/" << a.name << " (" << a.box.x << ", " << a.box.y << ", " << a.box.width << " x "
                << a.box.height << ") overlaps " << b.group << "/" << b.name << " (" << b.box.x << ", " << b.box.y
                << ", " << b.box.width << " x " << b.box.height << ")";
        }
    world.scene().DestroyAll();
    LevelRun::Teardown();
}

}  // namespace
}  // namespace gb
