/*
 * Builds a level's on-screen controls as a tree of canvas elements and keeps the virtual buttons
 * lined up with them. Create makes the tree, and each late update hands the canvas bounds of the
 * walk and attack pictures to VirtualButtons, which is keyed by button name. LoadSkill needs the
 * tree from Create, because it fills the buttons stored in btnSkills. SetCoolDownSkill and
 * RefuseSkill then pass a slot's cooldown or refusal on to its ButtonCooldown.
 */
#include "heroes/InputControl.h"

#include "heroes/ButtonCooldown.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/input/VirtualButtons.h"
#include "world/SoundManager.h"

namespace gb {

namespace {

// Layout in canvas pixels: offsets of button centres from the bottom corners.
constexpr float kControlsAlpha = 0.72f;
constexpr float kMoveSize = 190.0f;
// Negative y goes up from the bottom edge. With a size of 190 the left arrow spans x 55 to 245 and
// the right one 275 to 465, a gap of 30; a larger size needs the centres moved apart too.
constexpr glm::vec2 kMoveLeftCenter{150.0f, -150.0f};
constexpr glm::vec2 kMoveRightCenter{370.0f, -150.0f};
constexpr float kAttackSize = 230.0f;
constexpr glm::vec2 kAttackCenter{-170.0f, -170.0f};
constexpr float kSkillSize = 140.0f;
constexpr glm::vec2 kSkillCenters[4] = {{-420.0f, -110.0f}, {-390.0f, -290.0f}, {-250.0f, -410.0f}, {-90.0f, -420.0f}};

UiImage* RoundButton(Scene& scene, GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 center,
                     float size) {
    GameObject* e = UiCanvas::CreateElement(scene, name, parent);
    UiRect* r = e->GetComponent<UiRect>();
    // Both anchors are the same point, so the button keeps its fixed size and its distance from
    // that corner whatever the canvas size.
    r->SetAnchors(anchor, anchor);
    r->SetSize({size, size});
    r->SetAnchoredPosition(center);
    auto* image = e->AddComponent<UiImage>();
    image->SetSprite("btn_round");
    image->preserveAspect = true;
    return image;
}

// A picture that is gone or hidden is skipped, so no area is reported for it in that frame.
void Follow(const Handle<UiImage>& image, const char* buttonName) {
    UiImage* picture = image.Get();
    if (!picture || !picture->gameObject().activeInHierarchy()) return;
    if (UiRect* rect = picture->GetComponent<UiRect>())
        VirtualButtons::SetOnScreen(buttonName, rect->CanvasBounds(), true);
}

}  // namespace

InputControl* InputControl::Create(Scene& scene, GameObject* parent) {
    GameObject* root = UiCanvas::CreateElement(scene, "InputControl", parent);
    root->GetComponent<UiRect>()->SetStretch();
    // The fight goes on behind the controls: they are see-through enough
    // that an enemy (or a boss) standing under them stays in sight.
    root->AddComponent<UiGroup>()->alpha = kControlsAlpha;
    auto* controls = root->AddComponent<InputControl>();
    controls->imgMoveLeft = RoundButton(scene, root, "BtnMoveLeft", {0, 1}, kMoveLeftCenter, kMoveSize);
    controls->imgMoveRight = RoundButton(scene, root, "BtnMoveRight", {0, 1}, kMoveRightCenter, kMoveSize);
    for (UiImage* arrow : {controls->imgMoveLeft.Get(), controls->imgMoveRight.Get()}) {
        GameObject* glyph = UiCanvas::CreateElement(scene, "Arrow", &arrow->gameObject());
        glyph->GetComponent<UiRect>()->SetStretch();
        auto* icon = glyph->AddComponent<UiImage>();
        icon->SetSprite("icon_arrow");
        icon->preserveAspect = true;
        // The glyph covers the whole button, so it must not catch touches in place of the round
        // picture under it.
        icon->raycastTarget = false;
    }
    // The arrow sprite points right; the left one is mirrored.
    controls->imgMoveLeft->gameObject().transform().localScale.x = -1.0f;
    controls->imgAtk = RoundButton(scene, root, "BtnAttack", {1, 1}, kAttackCenter, kAttackSize);
    // The order of creation fixes the slot numbers: btnSkills[0] belongs to "Skill1", and the
    // index arguments of the methods below count the same way.
    for (size_t i = 0; i < kSkills.size(); ++i)
        controls->btnSkills.push_back(ButtonCooldown::Create(scene, root, kSkills[i], kSkillCenters[i], kSkillSize));
    return controls;
}

void InputControl::OnLateUpdate() {
    Follow(imgMoveLeft, kMoveLeft);
    Follow(imgMoveRight, kMoveRight);
    Follow(imgAtk, kAttack);
}

// Resets all seven virtual buttons first, so a press held for the previous hero does not carry
// over to the new one.
void InputControl::LoadSkill(const std::vector<Skill>& listHeroes, const std::string& iconAtk) {
    VirtualButtons::Reset(kMoveLeft);
    VirtualButtons::Reset(kMoveRight);
    VirtualButtons::Reset(kAttack);
    for (const char* name : kSkills) VirtualButtons::Reset(name);
    ResetMoveButtons();
    atkIcon = iconAtk;
    if (UiImage* attack = imgAtk.Get()) {
        attack->SetSprite(iconAtk);
        if (UiButton* button = attack->GetComponent<UiButton>()) button->SetPictures(iconAtk, iconAtk);
    }
    // Slots past the end of the skill list are initialised as locked with no icon: with two
    // skills, slots 0 and 1 get icons and slots 2 and 3 are locked.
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

// An index out of range or an empty handle is logged and ignored. The log counts from 1, to match
// the button names.
void InputControl::SetCoolDownSkill(int index, float time) {
    if (index < 0 || index >= static_cast<int>(btnSkills.size()) || !btnSkills[static_cast<size_t>(index)]) {
        Log::Warning("InputControl: no skill button ", index + 1, " for a cooldown");
        return;
    }
    btnSkills[static_cast<size_t>(index)]->StartCoolDown(time);
}

// The sound plays even when the index fits no button; only the flash depends on it.
void InputControl::RefuseSkill(int index) {
    if (SoundManager::Ins) SoundManager::Ins->PlayClipSingle(TypeClip::denied, 1.0f);
    if (index >= 0 && index < static_cast<int>(btnSkills.size()))
        if (ButtonCooldown* button = btnSkills[static_cast<size_t>(index)].Get()) button->Refuse();
}

void InputControl::ResetMoveButtons() {
    VirtualButtons::Reset(btnMoveLeft);
    VirtualButtons::Reset(btnMoveRight);
}

}  // namespace gb
