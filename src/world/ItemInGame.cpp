#include "world/ItemInGame.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "data/DataItem2.h"
#include "data/Utils.h"
#include "world/TemplateControl.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Tween.h"
#include "platform/scene/TweenManager.h"

namespace gb {

void ItemInGame::OnContactEntered(Collider& other) {
    if (isMove || other.gameObject().tag != Config::TAG_LAND) return;
    isMove = true;
    if (Body* body = rib.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetKinematic(true);
    }
    TemplateControl* templates = GameManager::Ins ? GameManager::Ins->effectTemplates.Get() : nullptr;
    if (templates && templates->effectItemDrop)
        effectClone = ObjectPool::Get().Spawn(templates->effectItemDrop, {transform().position().x, kGlowY, 0.0f});
    MoveY(offsetY);
}

void ItemInGame::MoveY(float h) {
    Tween::MoveY(&gameObject(), h, timeMove).SetRelative().OnComplete([this, h] { MoveY(-h); });
}

void ItemInGame::OnDisabled() {
    // The pool kills this object's tweens when it recycles it; a disable
    // from elsewhere must not leave the bob running either.
    TweenManager::Get().KillAll(&gameObject());
    if (GameObject* glow = effectClone.Get())
        if (glow->activeSelf()) ObjectPool::Get().Recycle(glow);
    effectClone = nullptr;
    isMove = false;
}

void ItemInGame::SaveData() {
    DataItem2 items;
    try {
        Utils::LoadGameData(Config::DATA_ITEM, items);
    } catch (const std::exception& e) {
        // Without a readable inventory the item is still saved, into a fresh list.
        Log::Error("ItemInGame: cannot read ", Config::DATA_ITEM, ": ", e.what());
    }
    items.Add(typeItem, itemDetail);
    Utils::SaveData(Config::DATA_ITEM, items);
    if (addItemToWin) addItemToWin(typeItem, itemDetail);
}

}  // namespace gb
