/*
 * Opens the pause, win and game-over popups of a level and decides when the game may pause. The
 * button and the virtual key lead through OnClickBtnPause to Pause, which may put an advert before
 * the popup, while a lost focus goes straight to OpenPause. Both ways save the interrupted state
 * in the popup's resumeState before they overwrite the game state. waitingForAdvert_ keeps the
 * world frozen and the sound held until the advert reports back.
 */
#include "screens/PopupControl.h"

#include "core/AdsHooks.h"
#include "core/GameManager.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/input/AppFocus.h"
#include "platform/system/Storage.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PopupLayer.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/input/VirtualButtons.h"
#include "screens/Gameover.h"
#include "screens/LevelFlow.h"
#include "screens/MenuWidgets.h"
#include "screens/Pause.h"
#include "screens/PopupWidgets.h"
#include "screens/Win.h"

namespace gb {

namespace {

constexpr float kPauseButtonSize = 140.0f;
constexpr glm::vec2 kPauseButtonMargin{28.0f, 24.0f};

void Activate(GameObject* popup) {
    if (popup) popup->SetActive(true);
}

}  // namespace

PopupControl* PopupControl::Create(Scene& scene, GameObject* gameCanvas) {
    PopupLayer* layer = PopupLayer::Create(scene, "PopupControl");
    GameObject* root = &layer->gameObject();
    auto* control = root->AddComponent<PopupControl>();
    control->pause = Pause::Create(scene, root);
    control->win = Win::Create(scene, root);
    control->gameover = Gameover::Create(scene, root);

    // Without a canvas there is no button and btnPause stays empty, which its users check for; the
    // virtual button still pauses.
    if (gameCanvas) {
        UiButton* button = PopupWidgets::Button(scene, "BtnPause", gameCanvas, {0, 0},
                                                {kPauseButtonSize, kPauseButtonSize}, "btn_round",
                                                "btn_round_pressed", "");
        UiRect* rect = button->GetComponent<UiRect>();
        // Anchor and pivot at the top right replace the centred placing from Button. The x margin
        // is negated to move the button inwards: its right edge is 28 left of the canvas edge and
        // its top 24 below.
        rect->SetAnchors({1, 0}, {1, 0});
        rect->pivot = {1, 0};
        rect->SetAnchoredPosition({-kPauseButtonMargin.x, kPauseButtonMargin.y});
        PopupWidgets::Image(scene, "Icon", &button->gameObject(), {0, -4}, {76, 76}, "icon_pause");
        control->btnPause = button;
    }
    return control;
}

void PopupControl::NameForScripts() {
    MenuWidgets::Name(btnPause.Get(), "hud.btnPause");
    if (Win* w = win.Get()) {
        MenuWidgets::Name(w->btnHome.Get(), "popup.win.btnHome");
        MenuWidgets::Name(w->btnNext.Get(), "popup.win.btnNext");
        MenuWidgets::Name(w->btnReplay.Get(), "popup.win.btnReplay");
    }
    if (Gameover* g = gameover.Get()) {
        MenuWidgets::Name(g->btnQuit.Get(), "popup.gameover.btnHome");
        MenuWidgets::Name(g->btnReplay.Get(), "popup.gameover.btnRestart");
        MenuWidgets::Name(g->btnResSpawn.Get(), "popup.gameover.btnRespawn");
    }
    // Inside this class the name Pause finds the method, so the type has to be written as "class
    // Pause".
    if (class Pause* p = pause.Get()) {
        MenuWidgets::Name(p->btnResume.Get(), "popup.pause.btnResume");
        MenuWidgets::Name(p->btnRestart.Get(), "popup.pause.btnRestart");
        MenuWidgets::Name(p->btnQuit.Get(), "popup.pause.btnQuit");
        MenuWidgets::Name(p->txtLevel.Get(), "popup.pause.txtLevel");
    }
}

PopupLayer* PopupControl::layer() const { return gameObject().GetComponent<PopupLayer>(); }

void PopupControl::OnStart() {
    if (UiButton* b = btnPause.Get()) b->AddListener([this] { OnClickBtnPause(); });
}

// Focus is handled first, so a level paused by a focus loss in this frame already has its popup
// open when the key is read.
void PopupControl::OnUpdate() {
    FollowFocus();
    if (!VirtualButtons::GetButtonDown(kPauseButton)) return;
    class Pause* popup = pause.Get();
    // Back on an open pause popup means "take me back to the fight".
    if (popup && popup->gameObject().activeSelf()) {
        popup->OnClickResume();
        return;
    }
    OnClickBtnPause();
}

// Losing focus suspends the sound in every game state, but only a level in playing or prepair is
// paused. Later frames bring the sound back once the window has focus and neither a pause nor an
// advert is on. After a switch away from the menu that is on return; after one from a fight it is
// once the state has left pause.
void PopupControl::FollowFocus() {
    GameManager* game = GameManager::Ins;
    if (AppFocus::LostThisFrame()) {
        if (game && (game->gameState == GameState::playing || game->gameState == GameState::prepair)) {
            // No advert here: the player is not looking.
            if (class Pause* p = pause.Get()) p->resumeState = game->gameState;
            game->gameState = GameState::pause;
            OpenPause();
        }
        AudioPlayer::SetAllSuspended(true);
        soundHeldByFocus_ = true;
        // A closed tab or a killed app must not take the last saves with it.
        if (Storage::Exists()) Storage::Get().Flush();
    }
    const bool paused = (game && game->gameState == GameState::pause) || waitingForAdvert_;
    if (soundHeldByFocus_ && AppFocus::Focused() && !paused) {
        AudioPlayer::SetAllSuspended(false);
        soundHeldByFocus_ = false;
    }
}

void PopupControl::OnLateUpdate() {
    // Set again in each late update, so that a time scale changed elsewhere during the frame does
    // not set the world moving behind the advert.
    if (waitingForAdvert_) Time::SetTimeScale(0.0f);
}

void PopupControl::OnClickBtnPause() {
    if (!GameManager::Ins) return;
    const GameState state = GameManager::Ins->gameState;
    // Clicks in any other state, such as the menu or a pause already on, are ignored.
    if (state != GameState::playing && state != GameState::prepair) return;
    Pause();
}

void PopupControl::Pause() {
    if (GameManager::Ins) {
        const GameState before = GameManager::Ins->gameState;
        // A second pause must not store pause as the state to go back to, or Resume would lead
        // back into the pause.
        if (class Pause* p = pause.Get(); p && before != GameState::pause) p->resumeState = before;
        GameManager::Ins->gameState = GameState::pause;
    }
    if (AdsHooks::InterstitialAllowed()) {
        // isShow starts false, so the first pause with an advert ready shows it, the second opens
        // the popup at once and the third shows one again. Pauses with no advert allowed do not
        // count.
        const bool wasShown = isShow;
        isShow = !isShow;
        if (!wasShown) {
            // The world must not fight on behind the advert.
            Time::SetTimeScale(0.0f);
            // Set before the advert is asked for, so that a callback run at once can clear it and
            // is not overwritten.
            waitingForAdvert_ = true;
            // The control may be destroyed while the advert is up; the handle then gives null and
            // the callback does nothing.
            Handle<PopupControl> self(this);
            AdsHooks::ShowInterstitial([self] {
                if (PopupControl* control = self.Get()) {
                    control->waitingForAdvert_ = false;
                    control->OpenPause();
                }
            });
            // The popup is left to the callback here; falling through would open it while the
            // advert is still showing.
            return;
        }
    }
    OpenPause();
}

void PopupControl::OpenPause() {
    if (class Pause* p = pause.Get()) Activate(&p->gameObject());
}

void PopupControl::OpenWin() {
    if (Win* w = win.Get()) Activate(&w->gameObject());
}

void PopupControl::OpenGameOver() {
    if (Gameover* g = gameover.Get()) Activate(&g->gameObject());
}

}  // namespace gb
