// What the hero's pickup sensor collects. Coins and dropped items implement
// it (their component sits on the object of the collider the sensor finds).
#pragma once

namespace gb {

class ICollectable {
public:
    virtual ~ICollectable() = default;
    /// Collects the pickup; a pickup that cannot be taken yet (or was taken
    /// already) ignores the call.
    virtual void GetCoin() = 0;
};

}  // namespace gb
