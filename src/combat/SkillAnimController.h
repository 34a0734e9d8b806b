// Marks a skill object with the side and the character whose attack it
// carries; the hit components on it copy both before their first frame.
#pragma once

#include "core/EnumControl.h"
#include "platform/scene/Component.h"

namespace gb {

class BaseCharacterController;

class SkillAnimController : public Behaviour {
public:
    TypeCharacter typeCharacter = TypeCharacter::Actor;
    Handle<BaseCharacterController> characterController;
};

}  // namespace gb
