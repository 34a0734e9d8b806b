// The hero tabs down the side of the equipment screen: one portrait per owned
// hero; the tab pressed grows and shows its hero, the others shrink.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class Equip;
class GameObject;
class Scene;
class UiButton;
class UiImage;
class UiListView;
struct HeroInfo;

class EquipHeroInfo : public Behaviour {
public:
    /// Sizes of a collapsed and an expanded tab's portrait, canvas pixels.
    static constexpr glm::vec2 kCollapsed{129.0f, 129.0f};
    static constexpr glm::vec2 kExpanded{176.0f, 176.0f};

    Handle<UiImage> imgHero;
    Handle<UiButton> btnHero;
    std::string imgNormal, imgSelect;
    HeroInfo* heroInfo = nullptr;
    Handle<Equip> equip;

    static GameObject* CreateView(Scene& scene, GameObject* parent, glm::vec2 size);
    /// Takes `hero`; with `select` the row expands, and with `show` too the
    /// equipment screen shows the hero.
    void SetItemData(HeroInfo* hero, bool select, bool show = true);
    void OnExpandBtnClicked();
    void Expand(bool show = true);
    void Collapse();
    bool expanded() const { return expanded_; }

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool listening_ = false;
    bool expanded_ = false;
};

class GridEquipHero : public Behaviour {
public:
    std::vector<HeroInfo*> listHeroUnlock;
    bool canRefresh = false;
    Handle<UiListView> listView;
    Handle<Equip> equip;
    /// The hero last expanded (the list asks for rows again as it scrolls).
    HeroInfo* selected = nullptr;

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// Takes the owned heroes anew, selects the one to open on and shows it.
    void Show();
    GameObject* RowAt(UiListView& list, int index);
};

}  // namespace gb
