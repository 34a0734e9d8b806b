// The fight's layout measured at phone size: the level's canvas (HUD,
// on-screen controls, the pause button and the pause, win and game-over
// popups, each opened in turn) in a real level, every text at least the
// smallest readable size and every button at least 44 points each way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/LevelMode.h"
#include "platform/input/VirtualButtons.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiText.h"
#include "heroes/InputControl.h"
#include "screens/CanvasGamePlay.h"
#include "screens/Gameover.h"
#include "screens/Pause.h"
#include "screens/PhoneSize.h"
#include "screens/PopupControl.h"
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
    LevelDef def;
    def.level = 1;
    std::string error;
    ASSERT_TRUE(LevelRun::Build(world.scene(), def, &run, &error)) << error;
    world.Step(600);  // past the cover and the entrance, into the first fight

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

}  // namespace
}  // namespace gb
