// The reward screens' rules without their views: a headless world with the
// event hub, the settings store, the shipped "DataQuest.json" and a clock
// that tests move on. Balances are read back from "DataCoin.json".
#pragma once

#include <chrono>

#include "core/EventDispatcher.h"
#include "data/DataControl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/HeadlessWorld.h"

namespace gb::test {

struct RewardsWorld : testing_support::HeadlessWorld {
    RewardsWorld() { EventDispatcher::Instance(); }
    ~RewardsWorld() { scene().DestroyAll(); }

    /// A component of type T on a fresh object, active at once or not.
    template <class T>
    T* Make(const char* name, bool active = true) {
        GameObject* object = scene().CreateObject(name, nullptr, false);
        T* t = object->AddComponent<T>();
        object->SetActive(active);
        return t;
    }
    void Hours(double h) { clock.Advance(std::chrono::seconds(static_cast<long long>(h * 3600.0))); }
    static int Coins() { return DataControl::GetDataCoin(true); }
    static int Gems() { return DataControl::GetDataCoin(false); }
    static void Post(TypeQuest type, int value) {
        EventDispatcher::Instance().PostEvent(EventID::Quest, QuestInfo{type, value});
    }
    static void Claim(TypeQuest type) { EventDispatcher::Instance().PostEvent(EventID::Reward, type); }
};

}  // namespace gb::test
