// Script names of the reward popups' elements ("gift.day.2.btnRecieve").
#pragma once

#include <string>

namespace gb {

class GameObject;
class UiButton;
class UiText;

class MenuNames {
public:
    static void Name(GameObject* object, const std::string& scriptName);
    static void Name(UiButton* button, const std::string& scriptName);
    static void Name(UiText* text, const std::string& scriptName);
};

}  // namespace gb
