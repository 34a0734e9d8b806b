// Marks a skill object with the side and the character whose attack it
// carries. A damage controller that points at one takes both from it before
// its first frame, so a template can name its attacker once for every hit box.
#pragma once

#include "core/EnumControl.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace gb {

class BaseCharacterController;

class SkillAnimController : public Behaviour {
public:
    /// Which side the skill's hits come from.
    TypeCharacter typeCharacter = TypeCharacter::Actor;
    /// The character whose numbers the hits use; empty when not set.
    Handle<BaseCharacterController> characterController;
};

}  // namespace gb
