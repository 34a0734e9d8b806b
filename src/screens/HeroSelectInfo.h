// One hero row of the level screen's hero picker: icon, name, stars, the
// price of a locked hero in coins or gems, and the tick on the selected one.
#pragma once

#include <string>
#include <vector>

#include "core/EnumControl.h"
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class Scene;
class UiButton;
class UiImage;
class UiText;

class HeroSelectInfo : public Behaviour {
public:
    Handle<UiImage> imgIcon;
    Handle<GameObject> tick;
    std::vector<Handle<UiImage>> imgStar;
    Handle<UiText> txtNameHero;
    Handle<UiText> txtCost;
    Handle<UiButton> btn;
    HeroType heroType = HeroType::None;
    Handle<UiImage> imgCoinGem;
    /// The hero's price and currency, for the buy confirmation.
    int cost = 0;
    bool isUsingCoin = false;
    std::string nameHero;

    /// A row view (the list's "Item0" template).
    static GameObject* CreateView(Scene& scene, GameObject* parent, glm::vec2 size);

    void Init(const std::string& nameHero, HeroType type, const std::string& icon, bool isSelect, int star,
              bool isUsingCoin, int cost, bool unlock);
    void OnclickSelectHero(bool isSound, bool isOpenTabBuy);

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    bool subscribed_ = false;
};

}  // namespace gb
