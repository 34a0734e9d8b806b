// The stable name of a UI element for scripts and tests: a dotted path made
// of the screen's field names ("home.btnHero", "selectLevel.level.2-3",
// "popup.win.btnHome"). Names are looked up among live elements; a list
// that reuses its views renames them as it fills them.
//
//     UiName::Set(btnHero->gameObject(), "home.btnHero");
//     GameObject* found = UiName::Find("home.btnHero");
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace gb {

class GameObject;
class UiButton;

class UiName : public Component {
public:
    std::string path;

    UiName();
    ~UiName() override;

    /// Names `object` (adding the component when needed).
    static UiName* Set(GameObject& object, const std::string& path);
    /// The live element of that name that is shown (active in the hierarchy),
    /// else any live one, else null.
    static GameObject* Find(const std::string& path);
    /// Every live named element, in creation order.
    static const std::vector<UiName*>& All() { return all_; }

    /// Shown: active in the hierarchy, with some of it inside the canvas, and
    /// not faded out by a group.
    static bool IsVisible(const GameObject& object);
    /// The centre of the element as drawn, canvas pixels.
    static glm::vec2 CanvasCenter(const GameObject& object);
    /// The button on the element, pressable now (interactable itself and
    /// through its groups) and not covered at its centre.
    static bool IsPressable(const GameObject& object);
    /// The text the element shows: its own UiText, else the first one under it ("" for none).
    static std::string TextOf(const GameObject& object);
    /// "hidden" (null, switched off or off screen), "pressable" or "visible".
    static const char* StateOf(const GameObject* object);
    /// What a page's test reads of the element named `path`, as one JSON
    /// object: {"found":…,"state":…,"text":…,"x":…,"y":…}, the centre in
    /// window pixels. (The browser build exports it to the page as
    /// gb_ui_element.)
    static std::string Describe(const std::string& path);

private:
    static inline std::vector<UiName*> all_;
};

}  // namespace gb
