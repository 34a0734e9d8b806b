// Holder of the checkpoint effect template (nothing spawns it yet).
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class ObjectTemplate;

class ObjectControl : public Behaviour {
public:
    /// Not owned; set by the scene assembly.
    const ObjectTemplate* effectCheckpoint = nullptr;
};

}  // namespace gb
