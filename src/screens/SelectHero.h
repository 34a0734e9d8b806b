// The hero screen: an endless carousel of hero cards; the card that snaps to
// the centre is selected and fills the screen with that hero's numbers and
// its animated figure. A button leads on to the equipment screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class HeroEquipInfo;
class Scene;
class SelectHeroAnimation;
class UiButton;
class UiImage;
class UiListView;
class UiText;

class SelectHero : public Behaviour {
public:
    static inline SelectHero* Ins = nullptr;
    /// Cards farther than this from the centre are drawn at the smallest scale.
    static constexpr float kFadeDistance = 700.0f;
    static constexpr float kMinScale = 0.6f;
    /// The card the screen opens on.
    static constexpr int kStartItem = 4;

    Handle<UiListView> listView;
    Handle<UiButton> btnBack, btnGoEquip;
    /// Figures in the order Tempest, Vanguard, Blaster, Archer, Titan.
    std::array<Handle<SelectHeroAnimation>, 5> heroAni;
    Handle<UiImage> imgBigHero;
    Handle<UiText> txtNameHero;
    std::array<Handle<UiImage>, 5> imgStar;
    Handle<UiImage> sliderExp;
    Handle<UiText> txtCurrLv, txtDamage, txtHp, txtExp;
    std::array<Handle<UiImage>, 4> imgSkill;
    HeroType heroCurrent = HeroType::None;
    Handle<GameObject> infoSkill;
    Handle<UiText> txtInfoSkill;
    /// Where the figure stands.
    Handle<GameObject> figureAnchor;
    /// The equipment screen, when it exists.
    Handle<GameObject> equip;

    static SelectHero* Create(Scene& scene, GameObject* canvas, int canvasOrder);

    void Init();
    void PlayAnimation(HeroType heroType);
    void OnJumpBtnClicked(int itemIndex);
    GameObject* OnGetItemByIndex(UiListView& listView, int index);
    void LateUpdateMe();
    void OnSnapTargetChanged(UiListView& listView, int index);
    void OnClickBtnGoEquip();
    /// The figure index of a hero type.
    static int FigureIndex(HeroType type);

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void OnLateUpdate() override { LateUpdateMe(); }
    void OnDestroyed() override;

private:
    void ShowFigures(bool shown);
    bool initialised_ = false;
};

}  // namespace gb
