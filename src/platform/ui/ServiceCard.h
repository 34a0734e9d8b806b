// The look shared by the local stand-ins of the platform services (adverts,
// purchases): a full-screen shade that swallows every touch, with a rounded
// card in the middle, a header, outlined bold words and push buttons.
// Positions are canvas pixels of an element's centre relative to the centre
// of its parent (y down).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/system/Geometry.h"

namespace gb {

class GameObject;
class Scene;
class UiButton;
class UiText;

class ServiceCard {
public:
    /// Gold of the words that matter.
    static constexpr Color kAccent = Color(1.0f, 0.8f, 0.25f, 1.0f);

    /// A rectangle of `size` centred at `center` of `parent`.
    static GameObject* Box(Scene& scene, const char* name, GameObject* parent, glm::vec2 center, glm::vec2 size);
    /// Bold outlined words centred in their box.
    static UiText* Words(Scene& scene, GameObject* parent, const std::string& text, float size, glm::vec2 center,
                         glm::vec2 box, Color color = Color::White());
    /// A button with a caption, in the pictures `normal` and `pressed`.
    static UiButton* PushButton(Scene& scene, GameObject* parent, const std::string& label, glm::vec2 center,
                                glm::vec2 size, const std::string& normal = "btn_normal",
                                const std::string& pressed = "btn_pressed");
    /// A hidden shade under `root` holding a card of `size` with `title` in its
    /// header; returns the card (its parent, the shade, is what is shown).
    /// `titleText`, when given, receives the header's text.
    static GameObject* Create(Scene& scene, const char* name, GameObject* root, const std::string& title,
                              glm::vec2 size, UiText** titleText = nullptr);
    /// The object to show or hide for a card made by Create.
    static GameObject* ShadeOf(GameObject* card);
};

}  // namespace gb
