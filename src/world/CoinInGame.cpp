/*
 * Runs a thrown pickup from launch to its return to the pool. Enabling locks it through isTake.
 * ThrowCoin then sets what it is, pushes the body and starts two timers, one that unlocks it and
 * one that recycles it if nobody takes it. GetCoin locks it again, credits it, floats the text and
 * recycles it. ThrowCoin must come after enabling, because OnEnabled stops the routines and puts
 * the coin picture back.
 */
#include "world/CoinInGame.h"

#include <glm/gtc/quaternion.hpp>

#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/Extension.h"
#include "world/TemplateControl.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"
#include "platform/system/Random.h"
#include "platform/render/SpriteShape.h"
#include "platform/scene/Tween.h"
#include "world/FloatingText.h"
#include "world/SoundManager.h"

namespace gb {

void CoinInGame::OnCreated() {
    if (!rib) rib = GetComponent<Body>();
    if (!myTranform) myTranform = &transform();
    if (!spriteRender) spriteRender = gameObject().GetComponentInChildren<SpriteShape>(true);
    if (!col) col = GetComponent<Collider>();
}

void CoinInGame::OnEnabled() {
    // A DestroyCoin wait left from an earlier use would recycle the reused pickup too soon.
    StopAllRoutines();
    isTake = true;
    if (SpriteShape* sprite = spriteRender.Get()) sprite->SetSprite(imageCoin);
}

void CoinInGame::ThrowCoin(int value, TypeItem type, TypeItemDetail detail, const std::string& item) {
    if (!item.empty()) {
        isCoin = false;
        typeItem = type;
        itemDetail = detail;
        if (SpriteShape* sprite = spriteRender.Get()) sprite->SetSprite(item);
    } else {
        // The type fields keep their values from an earlier throw, so they count only while isCoin
        // is false.
        isCoin = true;
    }
    valueCoin = value;
    if (Body* body = rib.Get()) {
        // GetCoin leaves the body kinematic, and a kinematic body ignores impulses.
        body->SetKinematic(false);
        Random& random = Random::Get();
        const float a = random.Range(-kThrowSideMax, kThrowSideMax);
        const float b = random.Range(kThrowUpMin, kThrowUpMax);
        // For example, a = 1 and b = 3.5 give an impulse of (2.5, 5.25).
        body->AddImpulse({a * kThrowX, b * kThrowY});
    }
    Extension::StartDelayMethod(this, kTakeDelay, [this] { isTake = false; });
    StartRoutine(DestroyCoin(timeDestroy));
}

Routine CoinInGame::DestroyCoin(float time) {
    co_await WaitForSeconds(time);
    ObjectPool::Get().Recycle(&gameObject());
}

void CoinInGame::GetCoin() {
    if (isTake) return;
    // Set before the credit, so a second call cannot pay twice.
    isTake = true;
    if (Body* body = rib.Get()) body->SetKinematic(true);
    SaveData();
    if (SoundManager::Ins)
        SoundManager::Ins->PlayClipSingle(isCoin ? TypeClip::collectCoin : TypeClip::collectItem, kCollectVolume);
    // Must precede the recycling, since the text starts from the pickup's current position.
    ShowText();
    ObjectPool::Get().Recycle(&gameObject());
}

void CoinInGame::SaveData() { DataControl::SaveDataCoin(valueCoin, false); }

void CoinInGame::ShowText() {
    if (Body* body = rib.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    TemplateControl* templates = GameManager::Ins ? GameManager::Ins->effectTemplates.Get() : nullptr;
    const ObjectTemplate* textTemplate = templates ? templates->txtCoinInGame : nullptr;
    if (!textTemplate) return;
    glm::vec3 at = transform().position();
    at.z = 0.0f;
    GameObject* text = ObjectPool::Get().Spawn(textTemplate, at);
    if (!text) return;
    if (FloatingText* label = text->GetComponent<FloatingText>()) label->text = "+" + std::to_string(valueCoin);
    // The callback holds a handle to the text and nothing of the pickup, which is recycled long
    // before the rise ends.
    Handle<GameObject> handle(text);
    Tween::MoveBy(text, {0.0f, kTextRise, 0.0f}, timetxt).OnComplete([handle] {
        if (GameObject* t = handle.Get()) ObjectPool::Get().Recycle(t);
    });
}

}  // namespace gb
