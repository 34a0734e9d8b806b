// An equipment item dropped by a beaten enemy. Thrown like a coin; once it
// lands it bobs over a glow until it is taken or expires. Taking it writes
// it into the saved inventory at once and lists it on the win popup.
#pragma once

#include <functional>

#include "platform/scene/Object.h"
#include "world/CoinInGame.h"

namespace gb {

class GameObject;

class ItemInGame : public CoinInGame {
public:
    /// Height the glow sits at under a landed item.
    static constexpr float kGlowY = -1.631f;

    /// Landed and bobbing.
    bool isMove = false;
    /// Height of the bob, world units.
    float offsetY = 2.0f;
    /// Seconds of one half of the bob.
    float timeMove = 1.0f;
    /// The landing glow spawned for this item.
    Handle<GameObject> effectClone;

    /// Lists a taken item on the win popup; the popup sets it.
    static inline std::function<void(TypeItem, TypeItemDetail)> addItemToWin;

    /// Rises (or sinks, for a negative `h`) by `h`, then turns back: forever.
    void MoveY(float h);

protected:
    void OnDisabled() override;
    void OnContactEntered(Collider& other) override;
    void SaveData() override;
};

}  // namespace gb
