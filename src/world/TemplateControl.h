// The scene's common effect and pickup templates, and the price icons.
#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace gb {

class ObjectTemplate;

/// Templates are not owned; the scene assembly sets them.
class TemplateControl : public Behaviour {
public:
    /// Explosion of an exploding enemy.
    const ObjectTemplate* explodeEnemy = nullptr;
    /// Coin pickup.
    const ObjectTemplate* itemCoin = nullptr;
    /// Dropped equipment item.
    const ObjectTemplate* itemInGame = nullptr;
    /// Floating text of collected coins.
    const ObjectTemplate* txtCoinInGame = nullptr;
    /// Floating damage and critical texts (nothing spawns these from here).
    const ObjectTemplate* txttLoseHp = nullptr;
    const ObjectTemplate* txtCrit = nullptr;
    /// Smoke of a Vanguard skill.
    const ObjectTemplate* smoke = nullptr;
    /// Explosion of a hero projectile.
    const ObjectTemplate* explodePlayer = nullptr;
    /// Blood when an enemy is hurt.
    const ObjectTemplate* ememyBlood = nullptr;
    /// Effect when a dropped item lands.
    const ObjectTemplate* effectItemDrop = nullptr;
    /// Sprite names of the coin and gem price icons.
    std::string imgCoin;
    std::string imgGem;
};

}  // namespace gb
