/*
 * Puts together menu elements from the simpler PopupWidgets parts and gives them script names.
 * RoundButton and BalanceBar build a parent element first and then place the icon and text as its
 * children, at offsets from its centre. Child names matter, since IconOf finds the picture again
 * by the name "Icon".
 */
#include "screens/MenuWidgets.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiName.h"
#include "platform/ui/UiText.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {
constexpr float kIconShare = 0.62f;
constexpr float kCaptionSize = 30.0f;
}  // namespace

// HeroName must return a real string, as its first character is read; an empty one is replaced by
// "None", so keys built from the result are never left blank.
const char* MenuWidgets::HeroKey(HeroType type) {
    const char* name = HeroName(type);
    return *name ? name : "None";
}

// A null object or an empty name is skipped. The other overloads test their pointer before asking
// for its object, so optional elements can be passed in as they are.
void MenuWidgets::Name(GameObject* object, const std::string& scriptName) {
    if (object && !scriptName.empty()) UiName::Set(*object, scriptName);
}
void MenuWidgets::Name(UiButton* button, const std::string& scriptName) {
    if (button) Name(&button->gameObject(), scriptName);
}
void MenuWidgets::Name(UiText* text, const std::string& scriptName) {
    if (text) Name(&text->gameObject(), scriptName);
}

UiButton* MenuWidgets::RoundButton(Scene& scene, const std::string& scriptName, GameObject* parent, glm::vec2 center,
                                   float diameter, const std::string& base, const std::string& icon,
                                   const std::string& captionKey, const std::string& captionEnglish) {
    UiButton* button = PopupWidgets::Button(scene, scriptName, parent, center, {diameter, diameter}, base, "", "");
    // Round buttons bounce through Extension::AnimateBtn (or not at all).
    button->RemoveAllListeners();
    GameObject* face = &button->gameObject();
    auto* image = PopupWidgets::Image(scene, "Icon", face, {0, -2}, glm::vec2(diameter * kIconShare), icon);
    image->preserveAspect = true;
    if (!captionKey.empty()) {
        // The caption is 44 high and its centre lies 22 below the button's edge, so it starts
        // right at that edge. For a diameter of 140 the centre is at y 92 and the box spans 70 to
        // 114.
        UiText* caption = PopupWidgets::Label(scene, "Caption", face, {0, diameter / 2 + 22},
                                              {diameter + 90, 44}, kCaptionSize, captionEnglish, kCaption);
        caption->bestFit = true;
        PopupWidgets::Localized(caption, captionKey);
    }
    Name(button, scriptName);
    return button;
}

// Depends on the child name used in RoundButton, so change both together. Gives null for a null
// button or one without such a child.
UiImage* MenuWidgets::IconOf(UiButton* button) {
    GameObject* icon = button ? button->gameObject().FindChild("Icon") : nullptr;
    return icon ? icon->GetComponent<UiImage>() : nullptr;
}

UiText* MenuWidgets::BalanceBar(Scene& scene, const std::string& scriptName, GameObject* parent, glm::vec2 center,
                                const std::string& icon, UiButton** plus) {
    // The bar is 330 wide, so its edges are at -165 and 165. The icon spans -196 to -104 and
    // sticks out on the left, the amount fills -104 to 96, and the plus spans 111 to 181.
    GameObject* bar = &PopupWidgets::Image(scene, scriptName, parent, center, {330, 78}, "balance_bar", true)
                           ->gameObject();
    PopupWidgets::Image(scene, "Icon", bar, {-150, -2}, {92, 92}, icon)->preserveAspect = true;
    UiText* text = PopupWidgets::Label(scene, "Amount", bar, {-4, -2}, {200, 60}, 42, "0", PopupWidgets::kGold);
    text->bestFit = true;
    Name(text, scriptName + ".txt");
    UiButton* add = PopupWidgets::Button(scene, "Plus", bar, {146, -2}, {70, 70}, "icon_plus", "", "");
    Name(add, scriptName + ".btnAdd");
    // Callers that don't need the plus button may pass null.
    if (plus) *plus = add;
    return text;
}

}  // namespace gb
