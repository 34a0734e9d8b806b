// The widgets of the in-level HUD and the on-screen controls, on the game
// canvas. UIGamePlay and the skill buttons' ButtonCooldown keep what is to be
// shown; this view lays it out (portrait, name, level, hit-point and
// experience bars with their numbers; walk, attack and skill buttons with
// cooldown wipes and countdowns) and follows it every frame. The buttons are
// the virtual buttons of the same names, so touches and the mouse press them,
// and they light up when the keyboard, a controller or a bot holds them.
#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace gb {

class ButtonCooldown;
class InputControl;
class Scene;
class UIGamePlay;
class UiImage;
class UiText;

class GameHud : public Behaviour {
public:
    /// Builds the HUD widgets and the controls under `canvasRoot` and the
    /// ButtonCooldown of each skill button into `controls`.
    static GameHud* Create(Scene& scene, GameObject& canvasRoot, UIGamePlay& hud, InputControl& controls);

    Handle<UIGamePlay> hud;
    Handle<InputControl> controls;

    /// The widgets, for tests that check what the HUD shows.
    struct Button {
        std::string name;
        GameObject* object = nullptr;
        UiImage* face = nullptr;
        UiImage* icon = nullptr;
        UiText* label = nullptr;
        UiImage* wipe = nullptr;
        UiText* countdown = nullptr;
        ButtonCooldown* cooldown = nullptr;
    };
    UiImage* portrait = nullptr;
    UiText* portraitLetter = nullptr;
    UiText* txtHero = nullptr;
    UiText* txtLevel = nullptr;
    UiImage* imgHp = nullptr;
    UiText* txtHp = nullptr;
    UiImage* imgExp = nullptr;
    UiText* txtExp = nullptr;
    std::array<Button, 3> moveAndAttack;  ///< MoveLeft, MoveRight, Attack
    std::array<Button, 4> skills;         ///< Skill1 … Skill4

    /// Copies the HUD's and the buttons' state into the widgets now.
    void Refresh();

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void RegisterOnScreenButtons();
    void RefreshButton(Button& button);
    void ShowIcon(Button& button, const std::string& sprite, const std::string& fallback);
};

}  // namespace gb
