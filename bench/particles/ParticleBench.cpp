// Cost of simulating and drawing N looping effects per frame (every shipped
// preset in turn) and the heap allocations made inside the measured frames,
// which must be none once the renderer's buffers have grown.
//
//     build/bench_particles [particles dir]   (default: assets/particles next to it)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "common/AllocationCounter.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/system/Random.h"
#include "platform/render/Renderer.h"

// Each N gets five runs, each with its own engine and renderer, and one table row. The times in a
// row are medians over the runs, while the particle and allocation counts come from the last run.
// The exit code is 1 only when there are no presets; allocations are printed but do not change it.
int main(int argc, char** argv) {
    if (argc > 1) gb::ParticlePresets::SetDirectory(argv[1]);
    const std::vector<std::string> names = gb::ParticlePresets::Names();
    if (names.empty()) {
        std::fprintf(stderr, "no particle presets in %s\n", gb::ParticlePresets::Directory().c_str());
        return 1;
    }
    constexpr int kFrames = 600;
    std::printf("%6s %12s %12s %12s %10s\n", "N", "simulate ms", "draw ms", "particles", "allocs");
    for (int n : {10, 50, 100, 200}) {
        // One slot per run: the size must match the run loop, the sort bounds and the middle index
        // 2 printed below.
        double simBest[5], drawBest[5];
        size_t allocs = 0;
        int particles = 0;
        for (int run = 0; run < 5; ++run) {
            gb::Random random(static_cast<uint64_t>(run + 1));
            gb::Engine engine;
            std::vector<gb::ParticleSystem*> systems;
            for (int i = 0; i < n; ++i) {
                // The index wraps, so with 8 presets and N = 10 the first two appear twice. def is
                // a local copy, so forcing it to loop changes only this object.
                gb::ParticleSystemDef def = gb::ParticlePresets::Get(names[static_cast<size_t>(i) % names.size()]);
                def.looping = true;  // keep every effect busy for the whole run
                auto* s = engine.scene().CreateObject("fx")->AddComponent<gb::ParticleSystem>(def);
                s->transform().localPosition.x = static_cast<float>(i % 20) * 0.6f;
                systems.push_back(s);
            }
            gb::Renderer renderer;
            // Warm-up takes the same steps as the measured loop, simulation and geometry, for 120
            // frames or two simulated seconds.
            for (int f = 0; f < 120; ++f) {  // warm up: the renderer's buffers reach their size
                engine.Step(1.0f / 60.0f);
                renderer.Begin();
                for (auto* s : systems) s->AppendGeometry(renderer);
            }
            const size_t before = gb::bench::g_allocations;
            double simMs = 0.0, drawMs = 0.0;
            for (int f = 0; f < kFrames; ++f) {
                const auto t0 = std::chrono::steady_clock::now();
                engine.Step(1.0f / 60.0f);
                const auto t1 = std::chrono::steady_clock::now();
                // Begin falls inside the draw time, which covers building geometry only.
                renderer.Begin();
                for (auto* s : systems) s->AppendGeometry(renderer);
                const auto t2 = std::chrono::steady_clock::now();
                simMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
                drawMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
            }
            // A total over all 600 frames, not a per-frame figure.
            allocs = gb::bench::g_allocations - before;
            particles = 0;
            for (auto* s : systems) particles += s->particleCount();
            simBest[run] = simMs / kFrames;
            drawBest[run] = drawMs / kFrames;
        }
        // Sorting puts the median at index 2: runs of 1.0, 9.0, 1.2, 1.1 and 1.3 ms report 1.2, so
        // one disturbed run does not skew the row.
        std::sort(simBest, simBest + 5);
        std::sort(drawBest, drawBest + 5);
        std::printf("%6d %12.4f %12.4f %12d %10zu\n", n, simBest[2], drawBest[2], particles, allocs);
    }
    return 0;
}
