// The --enemy-table mode: registers the enemy and boss templates the way a
// level does and prints, for designers and tests, one JSON line per enemy
// type with the values the game builds it from, after the load checks:
// {"type": 1, "kind": "Enemy11", "name": "enemy11", "atkStart": …, …}.
#pragma once

namespace gb {

class AppServices;

/// Prints the table; returns the exit status (0, or 1 when no type loads).
int RunEnemyTable(AppServices& services);

}  // namespace gb
