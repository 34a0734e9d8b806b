// Cost of animating N humanoids per frame (advance, notifications, pose,
// world transforms, mesh) and the heap allocations made inside the measured
// frames, which must be none once the first frames have warmed up.
//
//     build/bench_skeleton [skeletons dir]   (default: assets/skeletons next to it)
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
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonSystem.h"

int main(int argc, char** argv) {
    if (argc > 1) gb::SkeletonData::SetDirectory(argv[1]);
    auto data = gb::SkeletonData::Get("humanoid");
    if (!data) return 1;
    static const char* const cycle[] = {"idle", "walk", "run", "atk1", "atk2", "atk3"};
    constexpr int kFrames = 600;
    std::printf("%6s %12s %12s %12s %10s\n", "N", "animate ms", "mesh ms", "verts/frame", "allocs");
    for (int n : {10, 50, 100, 200, 400}) {
        double best[5], meshBest[5];
        size_t allocs = 0, verts = 0;
        for (int run = 0; run < 5; ++run) {
            gb::Engine engine;
            gb::SkeletonSystem system(&engine);
            std::vector<gb::SkeletonAnimation*> anims;
            for (int i = 0; i < n; ++i) {
                auto* a = engine.scene().CreateObject("enemy")->AddComponent<gb::SkeletonAnimation>(data);
                a->transform().localPosition.x = static_cast<float>(i % 40) * 0.5f;
                // the game's habit: when a one-shot ends, pick the next animation
                a->state()->AddCompleteListener([a, i](gb::TrackEntry& e) {
                    if (!e.loop()) a->SetAnimation(0, cycle[(i + e.completedLoops() + 1) % 6], false);
                });
                a->SetAnimation(0, cycle[i % 6], false);
                anims.push_back(a);
            }
            std::vector<gb::Vertex2D> mesh;
            mesh.reserve(1 << 22);
            engine.StepFrames(120);  // warm up: every entry pool and vector reaches its size
            const size_t before = gb::bench::g_allocations;
            double animMs = 0.0, meshMs = 0.0;
            for (int f = 0; f < kFrames; ++f) {
                const auto t0 = std::chrono::steady_clock::now();
                engine.Step(1.0f / 60.0f);
                const auto t1 = std::chrono::steady_clock::now();
                mesh.clear();
                for (auto* a : anims) a->AppendMesh(mesh);
                const auto t2 = std::chrono::steady_clock::now();
                animMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
                meshMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
            }
            allocs = gb::bench::g_allocations - before;
            verts = mesh.size();
            best[run] = animMs / kFrames;
            meshBest[run] = meshMs / kFrames;
        }
        std::sort(best, best + 5);
        std::sort(meshBest, meshBest + 5);
        std::printf("%6d %12.4f %12.4f %12zu %10zu\n", n, best[2], meshBest[2], verts, allocs);
    }
    return 0;
}
