// Starts the ads service when the scene is created.
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class Ads : public Behaviour {
protected:
    void OnCreated() override;
};

}  // namespace gb
