// The holder of the home page's three mode buttons.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class UiButton;

class HomeMode : public Component {
public:
    Handle<UiButton> btnModeLevel;
    Handle<UiButton> btnModeBossM;
    Handle<UiButton> btnModeBossO;
};

}  // namespace gb
