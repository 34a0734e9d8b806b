// A transparency group: fades a whole subtree (a popup sliding in, a locked
// panel) and can switch its input off without touching each element.
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class UiGroup : public Component {
public:
    /// Multiplies the alpha of every graphic below (nested groups multiply).
    float alpha = 1.0f;
    /// Buttons below react to pointers. False shows them as disabled.
    bool interactable = true;
    /// Graphics below can be hit by pointers. False lets pointers pass
    /// through to whatever lies underneath.
    bool blocksRaycasts = true;
};

}  // namespace gb
