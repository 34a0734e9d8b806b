/*
 * Builds and runs the popup shown after a defeat. Opening it freezes the world, locks the buttons
 * and plays the entrance, whose end unlocks them through SetClick. Respawn, restart and home each
 * set the clock running again, hand over to the hero or to LevelFlow, and hide the popup. While
 * the popup is active OnLateUpdate keeps forcing the time scale to 0, so a way out has to both
 * restore the scale and hide the popup.
 */
#include "screens/Gameover.h"

#include "core/GameManager.h"
#include "data/DataControl.h"
#include "heroes/PlayerControl.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/LevelFlow.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {

constexpr glm::vec2 kHalfSize{640.0f, 820.0f};
constexpr glm::vec2 kButtonSize{330.0f, 116.0f};
constexpr Color kGrey(0.75f, 0.78f, 0.86f, 1.0f);
// A price the balance does not cover.
constexpr Color kShort(1.0f, 0.3f, 0.28f, 1.0f);

}  // namespace

Gameover* Gameover::Create(Scene& scene, GameObject* parent) {
    GameObject* root = PopupWidgets::Fill(scene, "Gameover", parent);
    // Switched off before the component is added, so that OnEnabled, with its sound, game state
    // and frozen clock, belongs to a real opening and not to the building.
    root->SetActive(false);
    auto* over = root->AddComponent<Gameover>();

    GameObject* leftHalf =
        &PopupWidgets::Image(scene, "Left", root, {0, 0}, kHalfSize, "panel_rounded", true)->gameObject();
    PopupWidgets::Localized(
        PopupWidgets::Label(scene, "Fallen", leftHalf, {0, 330}, {560, 70}, 44, "Your hero has fallen", kGrey),
        "gameover.fallen");
    over->left = leftHalf;

    GameObject* rightHalf =
        &PopupWidgets::Image(scene, "Right", root, {0, 0}, kHalfSize, "panel_rounded", true)->gameObject();
    PopupWidgets::Image(scene, "Gem", rightHalf, {140, -120}, {150, 150}, "icon_gem");
    PopupWidgets::Localized(
        PopupWidgets::Label(scene, "Offer", rightHalf, {140, 10}, {400, 60}, 38, "Rise again here", PopupWidgets::kGold),
        "gameover.offer");
    PopupWidgets::Localized(
        PopupWidgets::Label(scene, "OfferInfo", rightHalf, {140, 70}, {400, 50}, 30, "with full health", kGrey),
        "gameover.offerInfo");
    over->right = rightHalf;

    GameObject* banner = &PopupWidgets::Image(scene, "Logo", root, {0, 0}, {760, 170}, "banner_red")->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Title", banner, {0, -4}, {560, 110}, 80, "DEFEATED"),
                            "gameover.title");
    over->logo = banner;

    GameObject* frame = &PopupWidgets::Image(scene, "IconHero", root, {0, 0}, {320, 400}, "portrait_frame")
                             ->gameObject();
    auto* hero = PopupWidgets::Image(scene, "Hero", frame, {0, 0}, {280, 360}, "");
    hero->preserveAspect = true;
    hero->color = Color(0.7f, 0.7f, 0.75f, 1.0f);  // a fallen hero looks drained
    // The picture itself is chosen in OnEnabled, so each opening shows the portrait LevelFlow
    // gives at that moment.
    over->imgHero = hero;
    over->iconHero = frame;

    UiButton* respawn =
        PopupWidgets::Button(scene, "ReSpawn", root, {0, 0}, kButtonSize, "btn_normal", "btn_pressed", "");
    GameObject* face = &respawn->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Caption", face, {-50, -4}, {190, 80}, 42, "Respawn"),
                            "gameover.respawn");
    PopupWidgets::Image(scene, "GemIcon", face, {75, -4}, {56, 56}, "icon_gem");
    over->txtGem =
        PopupWidgets::Label(scene, "Price", face, {127, -4}, {60, 70}, 40, "", PopupWidgets::kGold, TextAlignH::Left);
    over->btnResSpawn = respawn;
    over->btnReplay =
        PopupWidgets::Button(scene, "Restart", root, {0, 0}, kButtonSize, "btn_blue", "btn_blue_pressed", "Restart");
    PopupWidgets::Localized(over->btnReplay.Get(), "gameover.restart");
    over->btnQuit =
        PopupWidgets::Button(scene, "Quit", root, {0, 0}, kButtonSize, "btn_orange", "btn_orange_pressed", "Home");
    PopupWidgets::Localized(over->btnQuit.Get(), "gameover.home");
    // The halves, banner, portrait frame and buttons were all created at {0, 0}; Place gets them
    // as one set, so it must come after the last handle is assigned.
    ResultEntrance::Place(over->Parts());
    return over;
}

// Gathers the handles afresh on each call, so Place, Play and Stop work on the same set. A button
// that no longer exists becomes an empty handle instead of being dereferenced.
ResultParts Gameover::Parts() const {
    ResultParts parts{left, right, logo, iconHero, {}};
    auto object = [](const Handle<UiButton>& b) { return Handle<GameObject>(b.Get() ? &b->gameObject() : nullptr); };
    parts.buttons = {object(btnResSpawn), object(btnReplay), object(btnQuit)};
    return parts;
}

void Gameover::OnStart() {
    if (UiButton* b = btnQuit.Get()) b->AddListener([this] { OnClickQuit(); });
    if (UiButton* b = btnResSpawn.Get()) b->AddListener([this] { OnClickReSpawn(); });
    if (UiButton* b = btnReplay.Get()) b->AddListener([this] { OnClickReStart(); });
    // The price is written here and not at each opening, while the charge reads gemRespawn at the
    // click. Set a different price before this runs, or the label and the charge will differ.
    if (UiText* text = txtGem.Get()) text->SetText(std::to_string(gemRespawn));
}

void Gameover::SetClick(bool value) {
    if (UiButton* b = btnQuit.Get()) b->interactable = value;
    if (UiButton* b = btnReplay.Get()) b->interactable = value;
    const bool covered = DataControl::GetDataCoin(false) >= gemRespawn;
    if (UiButton* b = btnResSpawn.Get()) b->interactable = value && covered;
    if (UiText* price = txtGem.Get()) price->style.color = covered ? PopupWidgets::kGold : kShort;
}

void Gameover::OnEnabled() {
    if (UiImage* image = imgHero.Get()) image->SetSprite(LevelFlow::HeroPortrait());
    if (GameManager::Ins) GameManager::Ins->gameState = GameState::gameover;
    PopupWidgets::Play(TypeClip::gameOver);
    // Locked before the entrance starts, because its callback is what unlocks the buttons; in the
    // reverse order a callback that came at once would be undone.
    SetClick(false);
    ResultEntrance::Play(Parts(), true, [this] { SetClick(true); });
    // The entrance plays while the scale is 0, so its progress, and with it the unlocking, must
    // not depend on scaled time.
    Time::SetTimeScale(0.0f);
}

void Gameover::OnDisabled() { ResultEntrance::Stop(Parts()); }

// The death's slow motion ends around the moment this popup opens and would
// set the world running again; while the popup is up it stays frozen.
void Gameover::OnLateUpdate() { Time::SetTimeScale(0.0f); }

void Gameover::OnClickReSpawn() {
    // Payment comes first: at the default price the call is SaveDataGem(-10, true), and a false
    // result leaves the popup open and the world frozen, with the buttons refreshed for another
    // choice.
    PopupWidgets::Play(TypeClip::click);
    // The button's gem test is from when the entrance ended; the balance decides.
    if (!DataControl::SaveDataGem(-gemRespawn, true)) {
        Log::Info("Respawn refused: fewer than ", gemRespawn, " gems");
        SetClick(true);
        return;
    }
    // The scale is restored and the popup hidden within the same click. If the popup stayed
    // active, the next OnLateUpdate would set the scale back to 0. The other two handlers rely on
    // this as well.
    Time::SetTimeScale(1.0f);
    if (PlayerControl* hero = LevelFlow::Player())
        hero->ReSpawn();
    else
        Log::Warning("Respawn: no hero in the level");
    Hide();
}

void Gameover::OnClickReStart() {
    PopupWidgets::Play(TypeClip::click);
    Time::SetTimeScale(1.0f);
    LevelFlow::RestartLevel();
    Hide();
}

void Gameover::OnClickQuit() {
    PopupWidgets::Play(TypeClip::click);
    Time::SetTimeScale(1.0f);
    // Home is shown before the level is cleaned up, and the popup hides itself last, once both
    // calls have returned.
    LevelFlow::ShowHome();
    LevelFlow::CleanLevel();
    Hide();
}

void Gameover::Hide() { gameObject().SetActive(false); }

}  // namespace gb
