// The holder the scene keeps beside the quest popup; it does nothing itself.
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class AchievementManager : public Behaviour {};

}  // namespace gb
