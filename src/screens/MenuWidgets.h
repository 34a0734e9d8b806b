// Builders for the menu screens, on top of PopupWidgets: round icon buttons
// with a caption under them, balance bars with a plus button, and naming
// elements for UI scripts. Positions are canvas pixels of the element's
// centre relative to its parent's centre (y down).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/EnumControl.h"
#include "platform/system/Geometry.h"

namespace gb {

class GameObject;
class Scene;
class UiButton;
class UiImage;
class UiText;

class MenuWidgets {
public:
    /// Colour of captions under round buttons.
    static constexpr Color kCaption = Color(1.0f, 0.97f, 0.88f, 1.0f);

    /// A round button of `diameter` with `icon` on it and, when `captionKey`
    /// is set, a localized caption under it. Named `scriptName` for scripts.
    static UiButton* RoundButton(Scene& scene, const std::string& scriptName, GameObject* parent, glm::vec2 center,
                                 float diameter, const std::string& base, const std::string& icon,
                                 const std::string& captionKey = "", const std::string& captionEnglish = "");
    /// The icon image of a round button.
    static UiImage* IconOf(UiButton* button);

    /// A balance bar: currency icon on the left, the number, a plus button
    /// on the right (returned through `plus`).
    static UiText* BalanceBar(Scene& scene, const std::string& scriptName, GameObject* parent, glm::vec2 center,
                              const std::string& icon, UiButton** plus);

    /// The hero's name as element names and language keys spell it ("Titan").
    static const char* HeroKey(HeroType type);

    /// Names an element for scripts ("home.btnHero").
    static void Name(GameObject* object, const std::string& scriptName);
    static void Name(UiButton* button, const std::string& scriptName);
    static void Name(UiText* text, const std::string& scriptName);
};

}  // namespace gb
