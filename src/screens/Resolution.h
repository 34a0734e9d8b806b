// Gives its object the fixed scale the menu's world-space decorations are drawn at.
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class Resolution : public Behaviour {
public:
    static constexpr float kScale = 7.2f;

protected:
    void OnStart() override;
};

}  // namespace gb
