/*
 * Forwards each call to the MenuWidgets::Name overload of the same element type, where null
 * elements and empty names are ignored.
 */
#include "screens/MenuNames.h"

#include "screens/MenuWidgets.h"

namespace gb {

void MenuNames::Name(GameObject* object, const std::string& scriptName) { MenuWidgets::Name(object, scriptName); }
void MenuNames::Name(UiButton* button, const std::string& scriptName) { MenuWidgets::Name(button, scriptName); }
void MenuNames::Name(UiText* text, const std::string& scriptName) { MenuWidgets::Name(text, scriptName); }

}  // namespace gb
