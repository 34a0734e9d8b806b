#include "heroes/InputControl.h"

#include "heroes/ButtonCooldown.h"
#include "platform/Log.h"
#include "platform/VirtualButtons.h"

namespace gb {

void InputControl::LoadSkill(const std::vector<Skill>& listHeroes, const std::string& iconAtk) {
    VirtualButtons::Reset(kMoveLeft);
    VirtualButtons::Reset(kMoveRight);
    VirtualButtons::Reset(kAttack);
    for (const char* name : kSkills) VirtualButtons::Reset(name);
    ResetMoveButtons();
    atkIcon = iconAtk;
    for (int i = 0; i < maxSkill; ++i) {
        ButtonCooldown* button = i < static_cast<int>(btnSkills.size()) ? btnSkills[static_cast<size_t>(i)].Get() : nullptr;
        if (!button) {
            Log::Warning("InputControl: no skill button ", i + 1);
            continue;
        }
        if (i < static_cast<int>(listHeroes.size())) button->InitButton(false, listHeroes[static_cast<size_t>(i)].icon);
        else button->InitButton(true, "");
    }
}

void InputControl::SetCoolDownSkill(int index, float time) {
    if (index < 0 || index >= static_cast<int>(btnSkills.size()) || !btnSkills[static_cast<size_t>(index)]) {
        Log::Warning("InputControl: no skill button ", index + 1, " for a cooldown");
        return;
    }
    btnSkills[static_cast<size_t>(index)]->StartCoolDown(time);
}

void InputControl::ResetMoveButtons() {
    VirtualButtons::Reset(btnMoveLeft);
    VirtualButtons::Reset(btnMoveRight);
}

}  // namespace gb
