// A particle recipe through its reader, then played and simulated.
#include "FuzzSupport.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/system/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    static gb::Random random(7);
    gb::ParticleSystemDef def;
    if (!gb::ParticlePresets::Parse("fuzz.json", gb::fuzz::Text(data, size), &def)) return 0;
    gb::ParticleSystem system(def);
    system.Play();
    for (float step : {0.016f, 0.1f, 1.0f, 5.0f}) system.Simulate(step);
    return 0;
}
