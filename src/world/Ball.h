// Marks an object as a ball for scene setup and lookups; no data, no behaviour.
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class Ball : public Component {};

}  // namespace gb
