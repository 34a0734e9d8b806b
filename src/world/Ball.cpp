#include "world/Ball.h"
