/*
 * Builds the pause popup once, hidden, and then lets showing and hiding it do the work. Activating
 * the root runs OnEnabled, which stops the hero, freezes time and refreshes the picture and level
 * text; deactivating it runs OnDisabled, which undoes the freeze. The three button handlers act on
 * the game first and finish with Hide, so time starts again by that one route. resumeState has to
 * be set before the popup opens, because Resume writes it back to the game manager.
 */
#include "screens/Pause.h"

#include "core/GameManager.h"
#include "data/Localize.h"
#include "heroes/InputControl.h"
#include "heroes/PlayerControl.h"
#include "level/MapControl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/LevelFlow.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {

constexpr glm::vec2 kPanelSize{1100.0f, 700.0f};
constexpr glm::vec2 kButtonSize{440.0f, 116.0f};
constexpr float kRightColumnX = 190.0f;

// The hero must not walk on by itself when play resumes, nor be pushed while frozen.
void StopHero() {
    if (PlayerControl* hero = LevelFlow::Player()) hero->MoveHorizontal(0.0f);
    if (GameManager::Ins)
        if (InputControl* input = GameManager::Ins->inputControl.Get()) input->ResetMoveButtons();
}

}  // namespace

// The level counts on through all stages, so the levels of earlier stages are taken off: level 13
// of stage 1 gives 13 - 7 + 1 = 7, shown as "Lv.7 - Stage 2". Nothing is clamped, so the stage
// must be the one that holds the level.
std::string Pause::LevelText(int level, int stage) {
    return Localize::Format("pause.level", "Lv.{0} - Stage {1}",
                            {std::to_string(level - kLevelsPerStage * stage + 1), std::to_string(stage + 1)});
}

Pause* Pause::Create(Scene& scene, GameObject* parent) {
    GameObject* root = PopupWidgets::Fill(scene, "Pause", parent);
    // Hidden before the component is added, so that building the popup does not run OnEnabled and
    // freeze the game.
    root->SetActive(false);
    auto* pause = root->AddComponent<Pause>();

    GameObject* panel = &PopupWidgets::Image(scene, "Panel", root, {0, 0}, kPanelSize, "panel_rounded", true)
                             ->gameObject();
    // The centre lies at -700 / 2 + 10 = -340, so the 150 high banner reaches 65 pixels above the
    // panel's top edge.
    GameObject* banner =
        &PopupWidgets::Image(scene, "Banner", panel, {0, -kPanelSize.y / 2 + 10}, {620, 150}, "banner_gold")
             ->gameObject();
    PopupWidgets::Localized(
        PopupWidgets::Label(scene, "Title", banner, {0, -2}, {440, 100}, 64, "PAUSED", Color::White()), "pause.title");

    GameObject* frame =
        &PopupWidgets::Image(scene, "HeroFrame", panel, {-300, 40}, {340, 420}, "portrait_frame")->gameObject();
    // No picture yet: OnEnabled sets the current hero's portrait at each showing.
    auto* hero = PopupWidgets::Image(scene, "Hero", frame, {0, 0}, {300, 380}, "");
    hero->preserveAspect = true;
    pause->imgHero = hero;

    pause->txtLevel = PopupWidgets::Label(scene, "Level", panel, {kRightColumnX, -170}, {520, 80}, 54, "",
                                          PopupWidgets::kGold);
    pause->btnResume = PopupWidgets::Button(scene, "Resume", panel, {kRightColumnX, -40}, kButtonSize, "btn_normal",
                                            "btn_pressed", "Resume");
    pause->btnRestart = PopupWidgets::Button(scene, "Restart", panel, {kRightColumnX, 95}, kButtonSize,
                                             "btn_orange", "btn_orange_pressed", "Restart");
    pause->btnQuit = PopupWidgets::Button(scene, "Quit", panel, {kRightColumnX, 230}, kButtonSize, "btn_red",
                                          "btn_red_pressed", "Quit");
    PopupWidgets::Localized(pause->btnResume.Get(), "pause.resume");
    PopupWidgets::Localized(pause->btnRestart.Get(), "pause.restart");
    PopupWidgets::Localized(pause->btnQuit.Get(), "pause.quit");
    return pause;
}

void Pause::OnStart() {
    if (UiButton* b = btnResume.Get()) b->AddListener([this] { OnClickResume(); });
    if (UiButton* b = btnRestart.Get()) b->AddListener([this] { OnClickRestart(); });
    if (UiButton* b = btnQuit.Get()) b->AddListener([this] { OnClickQuit(); });
}

void Pause::OnEnabled() {
    StopHero();
    Time::SetTimeScale(0.0f);
    if (UiImage* image = imgHero.Get()) image->SetSprite(LevelFlow::HeroPortrait());
    if (UiText* text = txtLevel.Get()) {
        // Without a map the label is emptied, so it cannot keep the level of an earlier showing.
        if (MapControl::Ins)
            text->SetText(LevelText(MapControl::Ins->level, MapControl::Ins->stage));
        else
            text->SetText("");
    }
}

void Pause::OnDisabled() {
    // Goes to normal speed, not to whatever scale was in force before the pause.
    Time::SetTimeScale(1.0f);
    StopHero();
}

// Slow motion recovers the time scale every frame; a pause that began
// during one must still hold the world still.
void Pause::OnLateUpdate() { Time::SetTimeScale(0.0f); }

void Pause::OnClickResume() {
    PopupWidgets::Play(TypeClip::click);
    if (GameManager::Ins) GameManager::Ins->gameState = resumeState;
    // Back to the default once used; PopupControl::Pause stores the interrupted state again next
    // time.
    resumeState = GameState::playing;
    Hide();
}

void Pause::OnClickRestart() {
    PopupWidgets::Play(TypeClip::click);
    LevelFlow::RestartLevel();
    Hide();
}

// Hide comes last, so OnDisabled and its StopHero run after the level has been cleaned; StopHero
// therefore checks each object before using it.
void Pause::OnClickQuit() {
    PopupWidgets::Play(TypeClip::clickBack);
    LevelFlow::ShowHome();
    LevelFlow::CleanLevel();
    Hide();
}

void Pause::OnClickMusic() { PopupWidgets::Play(TypeClip::click); }

void Pause::Hide() { gameObject().SetActive(false); }

}  // namespace gb
