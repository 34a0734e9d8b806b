// Builds and registers the templates of what beaten enemies leave behind:
// the coin ("itemCoin"), the dropped item ("itemInGame"), the rising "+N"
// ("txtCoinInGame") and the glow under a landed item ("effectItemDrop"),
// from the tuning file "assets/world/pickups.json".
#pragma once

#include <array>
#include <string>

#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

class ObjectTemplate;
class TemplateControl;

/// The look and physics of one kind of pickup.
struct PickupBodyTuning {
    std::string sprite = "icon_coin";
    /// Drawn size relative to the sprite.
    float scale = 0.5f;
    float radius = 0.18f;
    /// 1 kg, so the throw's impulse is also its speed (world units per second).
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float linearDamping = 0.4f;
    float bounciness = 0.3f;
    float friction = 0.6f;
    int sortingOrder = 30;
    float timetxt = 0.8f;
    float timeDestroy = 6.0f;
    GB_JSON_RECORD(PickupBodyTuning, sprite, scale, radius, mass, gravityScale, linearDamping, bounciness, friction,
                   sortingOrder, timetxt, timeDestroy)
};

struct PickupTuning {
    PickupBodyTuning coin;
    PickupBodyTuning item{"itemWeapon", 0.45f, 0.3f, 1.0f, 1.0f, 0.4f, 0.0f, 0.8f, 31, 0.8f, 6.0f};
    /// Bob of a landed item: height (world units) and seconds per half.
    float itemOffsetY = 2.0f;
    float itemTimeMove = 1.0f;
    /// The "+N": height in world units and RGBA colour.
    float textSize = 0.38f;
    std::array<float, 4> textColor{1.0f, 0.86f, 0.3f, 1.0f};
    /// Particle preset of the landing glow.
    std::string glowPreset = "itemDropGlow";
    GB_JSON_RECORD(PickupTuning, coin, item, itemOffsetY, itemTimeMove, textSize, textColor, glowPreset)
};

/// The checks every load of the tuning file runs (see RecordCheck): a pickup
/// without size or mass, or a bob without duration, is a fault; values
/// merely out of range are clamped.
void CheckRecord(const Json& j, PickupTuning& v, RecordCheck& check);

class PickupTemplates {
public:
    static constexpr const char* kTuningResource = "world/pickups";
    static constexpr const char* kCoin = "itemCoin";
    static constexpr const char* kItem = "itemInGame";
    static constexpr const char* kText = "txtCoinInGame";
    static constexpr const char* kGlow = "effectItemDrop";
    /// Physics layer of pickups (the hero's pickup sensor looks there).
    static constexpr const char* kLayer = "Item";

    /// Registers the four templates from `tuning` and points `templates`
    /// (when given) at them.
    static void RegisterAll(const PickupTuning& tuning, TemplateControl* templates = nullptr);
    /// The packed tuning file, checked; a missing or broken file, or one
    /// failing its checks, is logged and the built-in values are used.
    static PickupTuning LoadTuning();
    /// RegisterAll with the packed tuning.
    static void RegisterFromAssets(TemplateControl* templates = nullptr);
    /// Lets pickups meet only the ground: they fly through characters,
    /// attacks and each other.
    static void ApplyLayerRules();
};

}  // namespace gb
