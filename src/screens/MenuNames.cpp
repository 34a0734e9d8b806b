#include "screens/MenuNames.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace gb {

// The script driver's names arrive with the menu toolkit; until then the
// elements keep their object names.
void MenuNames::Name(GameObject*, const std::string&) {}
void MenuNames::Name(UiButton*, const std::string&) {}
void MenuNames::Name(UiText*, const std::string&) {}

}  // namespace gb
