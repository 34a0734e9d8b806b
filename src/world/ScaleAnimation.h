// Remembers the scale of the skeleton below this object, for scene tools.
// Nothing here runs during play.
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class ScaleAnimation : public Component {
public:
    /// The skeleton data's scale, once recorded; 0 until then.
    float scale = 0.0f;

    /// For editing tools, after they change this object's values: while
    /// `scale` is 0, copies the scale of the first skeleton found on the
    /// object or below it. Returns true when it recorded one.
    bool Validate();
};

}  // namespace gb
