// A particle recipe through its reader, then played and simulated as a
// component of a game object, as the game does.
#include "FuzzSupport.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    static gb::Random random(7);
    static gb::Engine engine;
    gb::ParticleSystemDef def;
    if (!gb::ParticlePresets::Parse("fuzz.json", gb::fuzz::Text(data, size), &def)) return 0;
    gb::GameObject* object = engine.scene().CreateObject("fx", nullptr, false);
    gb::ParticleSystem* system = object->AddComponent<gb::ParticleSystem>(def);
    object->SetActive(true);
    system->Play();
    for (float step : {0.016f, 0.1f, 1.0f, 5.0f}) system->Simulate(step);
    engine.scene().Destroy(object);
    engine.StepFrames(1, 1.0f / 60.0f);
    return 0;
}
