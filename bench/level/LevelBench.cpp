// One whole level as the headless game plays it: the level scene of the
// level mode with the bot at the controls, the same runtime systems the
// executable starts (scripted input, silent audio, physics, skeletons, no
// drawing), fixed 1/60 s frames in a fresh private folder. The folder
// starts with a gem balance large enough for the bot to answer every
// game-over popup with a respawn, so the run goes through all the waves and
// the boss even where the hero is too weak to win in one life. Each frame's
// Engine::Step is timed with a steady clock until the win popup (or the
// bot gives up at a game-over popup) or the game-time limit. Prints how the
// level ended, the frame-time distribution (median, 99th percentile,
// worst) both as the main thread's CPU time and as wall time, the heap allocations made inside the measured frames (all, and
// after the first second) and the peak resident memory of the process.
//
// A steady-state frame (after the first second) must allocate nothing. Frames
// that build a new object from a template, run the first frame (OnStart) of
// new behaviours or write a save file are counted apart: a pool that grows
// allocates, so does a new object setting itself up, and so does formatting
// a save, and all three are allowed. Any allocation in the other steady
// frames fails the run.
// The time budgets hold for the CPU time of the frame, which is what the
// game's own work costs; the wall time beside it also counts the moments
// the machine gave the thread to other programs (on a busy shared machine a
// few frames in a run are stopped for milliseconds that way).
// Exits 1 when a budget is missed, 2 when the level cannot be started.
//
//     build/bench_level [--level N] [--hero NAME] [--hero-level L] [--seed N] [--gems G]
//                       [--max-game-seconds T] [--slowest N] [--trace N]
//
// --slowest N lists the N slowest frames with their allocations and what
// happened in them (objects built from templates, spawns, files saved).
// --trace N records the call stack of every allocation of the steady frames
// that neither built, started nor saved, and prints the N stacks that
// allocated most (slow: use it to find causes, not to time).
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/AutoPlay.h"
#include "app/CommandLine.h"
#include "app/LevelMode.h"
#include "app/Runtime.h"
#include "app/Sandbox.h"
#include "common/AllocationCounter.h"
#include "common/AllocationTracer.h"
#include "common/BenchFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"
#include "platform/system/Storage.h"
#include "platform/scene/Time.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kSettleFrames = 60;  // allocations after these count as steady state

// Budgets.
constexpr double kMedianBudgetMs = 0.3;
constexpr double kWorstBudgetMs = 3.0;
constexpr double kMemoryBudgetMb = 150.0;

struct Options {
    std::string level = "28";
    std::string hero = "Archer";
    std::string heroLevel = "28";  // as strong as the level asks for, like the integration runs
    std::string seed = "1";
    std::string gems = "100000";
    double maxGameSeconds = 900.0;
    int slowest = 0;  // frames to list
    int trace = 0;    // allocation stacks to print
};

/// What one measured frame did.
struct FrameRecord {
    double ms = 0.0;     // main-thread CPU time
    double wallMs = 0.0;
    double gameSeconds = 0.0;  // at the frame's start
    size_t allocations = 0;
    size_t builds = 0;  // objects built from templates
    size_t spawns = 0;  // pool spawns, built or reused
    size_t saves = 0;   // private files written
    size_t starts = 0;  // behaviours in their first active frame (OnStart)

    /// A frame whose allocations the steady-state budget allows: one that
    /// built objects, brought new ones to life (their first frame sets up
    /// their listeners and damage records) or saved.
    bool excused() const { return builds > 0 || starts > 0 || saves > 0; }
};

bool ParseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--level") o->level = v;
        else if (a == "--hero") o->hero = v;
        else if (a == "--hero-level") o->heroLevel = v;
        else if (a == "--seed") o->seed = v;
        else if (a == "--gems") o->gems = v;
        else if (a == "--max-game-seconds") o->maxGameSeconds = std::atof(v.c_str());
        else if (a == "--slowest") o->slowest = std::atoi(v.c_str());
        else if (a == "--trace") o->trace = std::atoi(v.c_str());
        else return false;
    }
    return o->maxGameSeconds > 0.0 && o->slowest >= 0 && o->trace >= 0;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

// Nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0.0;
    size_t rank = static_cast<size_t>(p / 100.0 * static_cast<double>(sorted.size()) + 0.999999);
    rank = std::clamp<size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseOptions(argc, argv, &opt)) {
        std::fprintf(stderr,
                     "usage: bench_level [--level N] [--hero NAME] [--hero-level L] [--seed N] [--gems G] "
                     "[--max-game-seconds T] [--slowest N] [--trace N]\n");
        return 2;
    }
    const std::string folder = gb::bench::MakeBenchFolder("bench_level");
    if (folder.empty()) return 2;
    std::error_code ec;
    std::filesystem::create_directories(folder + "/data", ec);
    if (FILE* balance = std::fopen((folder + "/data/DataCoin.json").c_str(), "w")) {
        std::fprintf(balance, "{\"coin\":1000,\"gem\":%s}", opt.gems.c_str());
        std::fclose(balance);
    }

    // The executable's own argument path, so the run is set up exactly as
    // `gatebreak --headless --level …` sets it up.
    std::vector<std::string> args = {"bench_level",  "--headless",   "--level",       opt.level,
                                     "--hero",       opt.hero,       "--hero-level",  opt.heroLevel,
                                     "--autoplay",   "--seed",       opt.seed,        "--data-dir",
                                     folder + "/data", "--assets-dir", GB_ASSETS_DIR};
    std::vector<char*> argvGame;
    for (std::string& a : args) argvGame.push_back(a.data());
    gb::CommandLine cl;
    std::string error;
    int status = 0;
    if (!cl.Parse(static_cast<int>(argvGame.size()), argvGame.data(), &error)) {
        std::fprintf(stderr, "bench_level: %s\n", error.c_str());
        status = 2;
    }

    std::vector<FrameRecord> frames;
    frames.reserve(static_cast<size_t>(opt.maxGameSeconds / kFrameSeconds) + 1);
    std::unique_ptr<gb::bench::AllocationTracer> tracer;
    if (opt.trace > 0) tracer = std::make_unique<gb::bench::AllocationTracer>();
    gb::RunSummary summary;
    int respawns = 0;
    if (status == 0) {
        auto services = gb::AppServices::Create(cl, &error);
        auto runtime = services ? gb::Runtime::Create(*services, &error) : nullptr;
        gb::LevelRun run;
        if (!runtime) {
            std::fprintf(stderr, "bench_level: %s\n", error.c_str());
            status = 2;
        } else if (!gb::LevelRun::Build(runtime->engine().scene(), [&] {
                       gb::LevelDef def;
                       def.level = cl.level;
                       def.hero = gb::HeroTypeFromName(cl.hero);
                       def.heroLevel = cl.heroLevel;
                       def.autoplay = true;
                       def.endAtResult = true;
                       return def;
                   }(), &run, &error)) {
            std::fprintf(stderr, "bench_level: %s\n", error.c_str());
            status = 2;
        } else {
            gb::Engine& engine = runtime->engine();
            const gb::ObjectPool& pool = engine.pool();
            while (!engine.quitRequested() && gb::Time::GameTimeD() < opt.maxGameSeconds) {
                if (tracer && frames.size() == kSettleFrames) tracer->Record(true);
                FrameRecord f;
                f.gameSeconds = gb::Time::GameTimeD();
                const size_t allocationsBefore = gb::bench::g_allocations;
                const size_t buildsBefore = pool.builtCount(), spawnsBefore = pool.spawnCount();
                const size_t savesBefore = gb::Storage::WriteCount();
                const size_t startsBefore = engine.scene().startCount();
                const double cpuStart = ThreadCpuMs();
                const auto start = std::chrono::steady_clock::now();
                engine.Step(kFrameSeconds);
                const auto end = std::chrono::steady_clock::now();
                f.ms = ThreadCpuMs() - cpuStart;
                f.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
                f.allocations = gb::bench::g_allocations - allocationsBefore;
                f.builds = pool.builtCount() - buildsBefore;
                f.spawns = pool.spawnCount() - spawnsBefore;
                f.saves = gb::Storage::WriteCount() - savesBefore;
                f.starts = engine.scene().startCount() - startsBefore;
                frames.push_back(f);
                if (tracer) {
                    if (f.excused()) tracer->DropSinceMark();
                    tracer->Mark();
                }
            }
            if (tracer) tracer->Record(false);
            summary = run.Summary();
            respawns = run.bot ? run.bot->respawns() : 0;
        }
        if (runtime) runtime->engine().scene().DestroyAll();
        gb::LevelRun::Teardown();
    }
    std::filesystem::remove_all(folder, ec);
    if (status != 0) return status;

    std::vector<double> frameMs, wallMs;
    size_t allocations = 0, steadyAllocations = 0, steadyFrames = 0;
    size_t excusedAllocations = 0, excusedFrames = 0, quietAllocations = 0, quietAllocatingFrames = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameRecord& f = frames[i];
        frameMs.push_back(f.ms);
        wallMs.push_back(f.wallMs);
        allocations += f.allocations;
        if (i < kSettleFrames) continue;
        ++steadyFrames;
        steadyAllocations += f.allocations;
        if (f.excused()) {
            ++excusedFrames;
            excusedAllocations += f.allocations;
        } else if (f.allocations > 0) {
            ++quietAllocatingFrames;
            quietAllocations += f.allocations;
        }
    }
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double median = Percentile(sorted, 50.0);
    const double p99 = Percentile(sorted, 99.0);
    const double worst = sorted.empty() ? 0.0 : sorted.back();
    const size_t worstFrame =
        frameMs.empty() ? 0 : static_cast<size_t>(std::max_element(frameMs.begin(), frameMs.end()) - frameMs.begin());
    const double memory = PeakResidentMb();
    std::sort(wallMs.begin(), wallMs.end());

    std::printf("level %d, hero %s at level %s, seed %s: %s after %.1f s game time, %zu frames, %d kills, "
                "%d respawns\n",
                summary.level, summary.hero.c_str(), opt.heroLevel.c_str(), opt.seed.c_str(), summary.result.c_str(),
                summary.gameSeconds, frameMs.size(), summary.kills, respawns);
    std::printf("%-22s %10s %10s   (main-thread CPU time)\n", "", "measured", "budget");
    std::printf("%-22s %10.4f %10.4f\n", "median ms/frame", median, kMedianBudgetMs);
    std::printf("%-22s %10.4f %10s\n", "99th percentile ms", p99, "-");
    std::printf("%-22s %10.4f %10.4f   (frame %zu)\n", "worst ms", worst, kWorstBudgetMs, worstFrame);
    std::printf("%-22s %10.4f %10.4f %10.4f   (median, 99th percentile, worst)\n", "wall ms/frame",
                Percentile(wallMs, 50.0), Percentile(wallMs, 99.0), wallMs.empty() ? 0.0 : wallMs.back());
    std::printf("%-22s %10.1f %10.1f\n", "peak resident MB", memory, kMemoryBudgetMb);
    std::printf("%-22s %10zu\n", "allocations", allocations);
    std::printf("%-22s %10zu   (%.2f per frame over %zu frames)\n", "allocations after 1 s", steadyAllocations,
                steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0,
                steadyFrames);
    std::printf("%-22s %10zu   (%zu frames that built, started or saved)\n", "  in build/save frames",
                excusedAllocations, excusedFrames);
    std::printf("%-22s %10zu %10d   (%zu frames allocated)\n", "  in other frames", quietAllocations, 0,
                quietAllocatingFrames);

    if (opt.slowest > 0) {
        std::vector<size_t> order(frames.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        const size_t n = std::min(order.size(), static_cast<size_t>(opt.slowest));
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                          [&](size_t a, size_t b) { return frames[a].ms > frames[b].ms; });
        std::printf("\nslowest frames:\n%8s %9s %9s %7s %7s %7s %7s\n", "frame", "game s", "ms", "allocs", "builds",
                    "spawns", "saves");
        for (size_t k = 0; k < n; ++k) {
            const FrameRecord& f = frames[order[k]];
            std::printf("%8zu %9.2f %9.4f %7zu %7zu %7zu %7zu\n", order[k], f.gameSeconds, f.ms, f.allocations,
                        f.builds, f.spawns, f.saves);
        }
    }
    if (tracer) {
        std::printf("\n");
        tracer->Print(static_cast<size_t>(opt.trace));
    }

    bool ok = true;
    if (frameMs.empty()) {
        std::fprintf(stderr, "bench_level: no frame ran\n");
        ok = false;
    }
    if (median >= kMedianBudgetMs) {
        std::fprintf(stderr, "bench_level: median %.4f ms is over the %.1f ms budget\n", median, kMedianBudgetMs);
        ok = false;
    }
    if (worst >= kWorstBudgetMs) {
        std::fprintf(stderr, "bench_level: worst frame %.4f ms is over the %.1f ms budget\n", worst, kWorstBudgetMs);
        ok = false;
    }
    if (quietAllocations > 0) {
        std::fprintf(stderr,
                     "bench_level: %zu steady-state frames without builds, starts or saves allocated %zu times (budget 0; "
                     "--trace 20 shows where)\n",
                     quietAllocatingFrames, quietAllocations);
        ok = false;
    }
    if (memory >= kMemoryBudgetMb) {
        std::fprintf(stderr, "bench_level: peak memory %.1f MB is over the %.0f MB budget\n", memory, kMemoryBudgetMb);
        ok = false;
    }
    return ok ? 0 : 1;
}
