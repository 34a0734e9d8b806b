// The on-screen controls of a level: the walk and attack buttons and the
// four skill buttons with their cooldown displays, prepared for each hero.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/Skill.h"
#include "platform/scene/Component.h"

namespace gb {

class ButtonCooldown;
class GameObject;
class Scene;
class UiImage;

class InputControl : public Behaviour {
public:
    /// Names of the virtual buttons the hero input reads.
    static constexpr const char* kMoveLeft = "MoveLeft";
    static constexpr const char* kMoveRight = "MoveRight";
    static constexpr const char* kAttack = "Attack";
    static constexpr std::array<const char*, 4> kSkills{"Skill1", "Skill2", "Skill3", "Skill4"};

    /// Number of skill buttons.
    int maxSkill = 4;
    /// The skill buttons, 0–3 for "Skill1"–"Skill4".
    std::vector<Handle<ButtonCooldown>> btnSkills;
    /// Virtual button names of the attack and walk buttons.
    std::string btnAtk = kAttack;
    std::string btnMoveRight = kMoveRight;
    std::string btnMoveLeft = kMoveLeft;
    /// Sprite of the attack button as last loaded.
    std::string atkIcon;
    /// Pictures of the attack and walk buttons; their rectangles are the
    /// virtual buttons' on-screen areas.
    Handle<UiImage> imgAtk;
    Handle<UiImage> imgMoveLeft;
    Handle<UiImage> imgMoveRight;

    /// Builds the on-screen controls under `parent` (a canvas element):
    /// walk arrows bottom-left, attack and the four skills bottom-right.
    static InputControl* Create(Scene& scene, GameObject* parent);

    /// Prepares the controls for a freshly spawned hero: buttons reset, the
    /// attack picture, one unlocked button per skill, the rest hidden.
    void LoadSkill(const std::vector<Skill>& listHeroes, const std::string& iconAtk);
    /// Shows a cooldown of `time` seconds on skill button `index`.
    void SetCoolDownSkill(int index, float time);
    /// A tap on skill button `index` started nothing (cooling down, or the
    /// hero busy): the refusal sound, and the button flashes.
    void RefuseSkill(int index);
    /// Clears the walk buttons (the pause popup does this).
    void ResetMoveButtons();

protected:
    void OnLateUpdate() override;
};

}  // namespace gb
