/*
 * Maps layer numbers to names through one shared table, filled from the defaults on first use.
 * Name lookups scan it, and masks are built from those lookups. Renaming or resetting changes what
 * later lookups find, but masks already built keep their bits.
 */
#include "platform/physics/Layers.h"

#include <array>
#include <utility>

#include "platform/system/Log.h"

namespace gb {

namespace {

// The game's layer table. Living enemies sit on 9 ("Enemy"); dying ones are
// moved to 19 so that hero attacks and pickups stop seeing them.
constexpr std::pair<int, const char*> kDefaultNames[] = {
    {0, "Default"},  {8, "Player"},        {9, "Enemy"},       {10, "Boss"},       {11, "Ground"},
    {12, "Item"},    {13, "PlayerAttack"}, {14, "EnemyAttack"}, {15, "Trigger"}, {19, "EnemyDead"},
};

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        for (const auto& [layer, name] : kDefaultNames) n[layer] = name;
        return n;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // unnamed layer, 1 in the default table.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static because the caller receives a reference that must outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= kCount) {
        Log::Warning("Layers: no layer number ", layer);
        return none;
    }
    return Names()[layer];
}

void Layers::SetName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kCount) {
        Log::Warning("Layers: cannot name layer number ", layer);
        return;
    }
    Names()[layer] = name;
}

uint32_t Layers::GetMask(std::initializer_list<const char*> names) {
    // With the default names, "Player" (8) and "Enemy" (9) give 0x100 | 0x200 = 0x300.
    uint32_t mask = 0;
    for (const char* name : names) {
        const int layer = NameToLayer(name ? name : "");
        if (layer < 0)
            Log::Warning("Layers: unknown layer name \"", name ? name : "", "\"");
        else
            mask |= 1u << layer;
    }
    return mask;
}

void Layers::ResetNames() {
    auto& names = Names();
    // Clearing first also removes names given to layers the default table leaves out.
    for (auto& n : names) n.clear();
    for (const auto& [layer, name] : kDefaultNames) names[layer] = name;
}

}  // namespace gb
