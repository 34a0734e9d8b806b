#include "world/PatrolWaypoint.h"
