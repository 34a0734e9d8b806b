// The frame the reward popups (quests, gift, shop, gems for coins) share: a
// shade over the menu that takes every touch, a rounded panel with a title
// banner, and a close button in its top right corner. Positions inside the
// panel are canvas pixels from its centre (y down).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/EnumControl.h"

namespace gb {

class GameObject;
class Scene;
class UiButton;
class UiImage;
class UiText;

struct RewardPanel {
    /// The popup's object: shown and hidden as a whole; starts hidden.
    GameObject* root = nullptr;
    /// The panel the popup's content goes on.
    GameObject* panel = nullptr;
    UiButton* close = nullptr;
    UiText* title = nullptr;
    glm::vec2 size{0.0f, 0.0f};

    /// Tab `index` of a row of `count` tabs across the top of the panel, in
    /// its normal picture; `caption` may be empty where the caller draws its own.
    UiButton* AddTab(Scene& scene, int index, int count, glm::vec2 tabSize, const std::string& name,
                     const std::string& caption = "", float textSize = 46.0f) const;

    /// Binds `button` to play `clip` and hide `popup` (a popup's close button).
    static void BindClose(UiButton* button, GameObject& popup, TypeClip clip);

    /// Shows a tab's picture `sprite`: on its button (which keeps it while
    /// held), else on its image.
    static void ShowTab(UiButton* button, UiImage* image, const std::string& sprite);

    static RewardPanel Create(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 size,
                              const std::string& titleKey, const std::string& titleEnglish);
};

}  // namespace gb
