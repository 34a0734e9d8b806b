/*
 * Sets one uniform scale on its object, once, at start.
 */
#include "screens/Resolution.h"

#include "platform/scene/Transform.h"

namespace gb {

void Resolution::OnStart() { transform().localScale = glm::vec3(kScale); }

}  // namespace gb
