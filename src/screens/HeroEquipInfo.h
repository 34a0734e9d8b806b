// One card of the hero carousel. The selected card fills the hero screen:
// big picture, animated figure, name, stars, level, experience, hit points,
// damage and skill icons; holding a skill icon shows its description.
#pragma once

#include <string>

#include "core/EnumControl.h"
#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
struct HeroInfo;
class Scene;
class UiImage;
class UiText;

class HeroEquipInfo : public Behaviour {
public:
    Handle<GameObject> mContentRootObj;
    Handle<UiImage> imgSelectHero;
    Handle<UiText> txtName;
    HeroInfo* heroInfo = nullptr;
    float atkSkill = 0.0f;
    float timeSkill = 0.0f;

    /// A card view (the carousel's template).
    static GameObject* CreateView(Scene& scene, GameObject* parent, glm::vec2 size);

    void Init(HeroInfo* info);
    void Select(bool isSelect);
    void ShowInfo();
    void ShowEffectHero(HeroType heroType);
    void ViewDataSkill(int i);
    /// The description of skill `i` with its numbers filled in as red rich text.
    static std::string SkillText(const std::string& descript, float attack, float duration);
};

}  // namespace gb
