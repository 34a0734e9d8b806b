// The popup holder of a level: the pause button on the game canvas and the
// pause, win and game-over popups on the popup layer above it. Escape (and
// the phone's back key) pauses, or resumes when the pause popup is open.
// When the player switches away (another window, a hidden browser tab) a
// level being played pauses, every sound stops and the saves go to disk;
// back again, the sound waits for as long as the pause popup does.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class Gameover;
class GameObject;
class Pause;
class PopupLayer;
class Scene;
class UiButton;
class Win;

class PopupControl : public Behaviour {
public:
    /// The virtual button that pauses.
    static constexpr const char* kPauseButton = "Pause";

    Handle<Win> win;
    Handle<Gameover> gameover;
    Handle<class Pause> pause;
    Handle<UiButton> btnPause;
    /// Flips at each pause at which an interstitial is ready, so only every
    /// other such pause shows one. Never reset.
    bool isShow = false;

    /// Builds the popup layer with the three popups (hidden), and the pause
    /// button in the top-right corner of `gameCanvas`.
    static PopupControl* Create(Scene& scene, GameObject* gameCanvas);

    /// The pause button: pauses while the game is being played, and during a
    /// level's loading cover and entrance.
    void OnClickBtnPause();
    /// Pauses: the state becomes pause and the pause popup opens, after an
    /// interstitial on every other pause at which one is ready (Android only).
    void Pause();

    void OpenWin();
    void OpenGameOver();
    void OpenPause();

    PopupLayer* layer() const;

    /// Gives the pause button and the popups' buttons the names UI scripts
    /// and the page's tests use ("hud.btnPause", "popup.win.btnHome" …).
    void NameForScripts();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    /// Follows the window's focus (see the top of this file).
    void FollowFocus();

    bool waitingForAdvert_ = false;
    /// The sound was stopped because the player switched away.
    bool soundHeldByFocus_ = false;
};

}  // namespace gb
