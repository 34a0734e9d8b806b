// The --validate-levels mode: checks every packed level file against the
// rules of LevelValidator, with the enemy table the level runner uses,
// prints one line per broken rule (file, rule, where) and exits non-zero
// when any rule is broken.
#pragma once

namespace gb {

class AppServices;

/// Levels the game ships: four stages of seven.
constexpr int kShippedLevels = 28;

/// Runs the check; returns the exit status (0 when every file passes).
int RunValidateLevels(AppServices& services);

}  // namespace gb
