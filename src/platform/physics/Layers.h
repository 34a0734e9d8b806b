// The 32 physics layers and their names. A game object's `layer` picks one;
// layer masks (bit i = layer i) select layers for queries. Which layers
// collide with which is the physics world's collision matrix.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace gb {

class Layers {
public:
    /// Number of layers; valid layer numbers are 0 to kCount − 1.
    static constexpr int kCount = 32;
    /// A mask that selects every layer.
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    /// The layer with this name, or −1 when no layer has it.
    static int NameToLayer(const std::string& name);
    /// The name of layer `layer`; empty for an unnamed layer or a number out
    /// of range (which is also logged).
    static const std::string& LayerToName(int layer);
    /// Names layer `layer` (an empty name unnames it). Out-of-range numbers
    /// are logged and ignored.
    static void SetName(int layer, const std::string& name);
    /// The mask of the named layers. Unknown names are logged and skipped.
    static uint32_t GetMask(std::initializer_list<const char*> names);
    /// The mask bit of one layer; 0 for a number out of range.
    static uint32_t MaskOf(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
    /// Back to the game's own layer table (tests use it).
    static void ResetNames();
};

}  // namespace gb
