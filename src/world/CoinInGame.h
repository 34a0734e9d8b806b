// A coin thrown from a beaten enemy, and the base of the dropped item. It
// flies up with a random push, can be picked up from one second after the
// throw, is credited to the save at once when the hero takes it (with a
// rising "+N"), and goes back to the pool if nobody takes it in time.
#pragma once

#include <string>

#include "core/EnumControl.h"
#include "world/ICollectable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

namespace gb {

class Body;
class Collider;
class SpriteShape;
class Transform;

class CoinInGame : public Behaviour, public ICollectable {
public:
    /// Seconds after the throw before the pickup can be taken.
    static constexpr float kTakeDelay = 1.0f;
    /// Throw impulse: sideways a × kThrowX with a in [-2, 2], upwards
    /// b × kThrowY with b in [3, 4].
    static constexpr float kThrowX = 2.5f;
    static constexpr float kThrowY = 1.5f;
    static constexpr float kThrowSideMax = 2.0f;
    static constexpr float kThrowUpMin = 3.0f;
    static constexpr float kThrowUpMax = 4.0f;
    /// How far the "+N" rises, world units.
    static constexpr float kTextRise = 1.3f;
    /// Volume of the pickup sounds.
    static constexpr float kCollectVolume = 1.0f;

    /// The coin picture, shown again every time the pickup is enabled.
    std::string imageCoin = "icon_coin";
    /// Seconds the "+N" takes to rise.
    float timetxt = 0.8f;
    /// Seconds from the throw until an untaken pickup returns to the pool.
    float timeDestroy = 6.0f;
    /// Coins credited when taken (0 for items).
    int valueCoin = 0;
    Handle<Body> rib;
    /// Own position node (no logic reads it).
    Transform* myTranform = nullptr;
    Handle<SpriteShape> spriteRender;
    /// True while it cannot be taken: from enabling until kTakeDelay after
    /// the throw, and once it has been taken.
    bool isTake = false;
    Handle<Collider> col;
    TypeItem typeItem = TypeItem::weapon;
    TypeItemDetail itemDetail = TypeItemDetail::None;
    bool isCoin = false;

    /// Launches a freshly spawned pickup worth `value`. With an `item` icon
    /// it becomes that item; with an empty one it is a coin and `type` and
    /// `detail` are ignored.
    void ThrowCoin(int value, TypeItem type, TypeItemDetail detail, const std::string& item);
    /// Takes the pickup: credit, sound, "+N", back to the pool. Nothing while
    /// it cannot be taken.
    void GetCoin() override;

    /// Template of the rising text.
    static constexpr const char* kTextTemplate = "txtCoinInGame";

protected:
    void OnCreated() override;
    void OnEnabled() override;

    /// Credits the pickup to the save.
    virtual void SaveData();
    /// Stops the body and floats "+valueCoin" up from here.
    void ShowText();
    Routine DestroyCoin(float time);
};

}  // namespace gb
