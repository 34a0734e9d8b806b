// The menu as the headless game runs it: the full scene of a plain start
// (title, home page and every menu screen over the level scene) with the
// executable's runtime systems (scripted input, silent audio, physics,
// skeletons, no drawing) in a fresh private folder. Prints the time from
// the start of main() to the first frame of the title screen, and for each
// idle screen (home page, stage page, hero carousel) the median and 99th
// percentile CPU time of a frame and the heap allocations made in the
// measured frames.
//
// Budgets: start-up to the title under 0.5 s, a median idle menu frame under
// 0.3 ms, and no heap allocation in an idle menu frame. Exits 1 when one is
// missed, 2 when the game cannot be started.
//
//     build/bench_menu [--frames N]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/GameMode.h"
#include "app/Runtime.h"
#include "common/AllocationCounter.h"
#include "common/BenchFolder.h"
#include "platform/scene/GameObject.h"
#include "screens/HomePage.h"
#include "screens/LoadingStart.h"
#include "screens/SelectHero.h"
#include "screens/SelectLevel.h"

namespace {

constexpr double kStartBudgetSeconds = 0.5;
constexpr double kFrameBudgetMs = 0.3;
constexpr float kFrame = 1.0f / 60.0f;
// Frames each screen runs before it is measured (its entrance tweens end).
constexpr int kSettleFrames = 120;

double CpuNowMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

struct Result {
    double median = 0, p99 = 0;
    size_t allocations = 0;
};

Result Measure(gb::Engine& engine, int frames) {
    for (int i = 0; i < kSettleFrames; ++i) engine.Step(kFrame);
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    const size_t before = gb::bench::g_allocations;
    for (int i = 0; i < frames; ++i) {
        const double t0 = CpuNowMs();
        engine.Step(kFrame);
        ms.push_back(CpuNowMs() - t0);
    }
    Result r;
    r.allocations = gb::bench::g_allocations - before;
    std::sort(ms.begin(), ms.end());
    r.median = ms[ms.size() / 2];
    r.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    int frames = 3000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(10, std::atoi(argv[++i]));
    const std::string folder = gb::bench::MakeBenchFolder("bench_menu");
    if (folder.empty()) return 2;

    gb::CommandLine cl;
    cl.headless = true;
    cl.dataDir = folder;
    cl.assetsDir = GB_ASSETS_DIR;
    cl.seed = 1;
    cl.seedGiven = true;
    std::string error;
    auto services = gb::AppServices::Create(cl, &error);
    auto runtime = services ? gb::Runtime::Create(*services, &error) : nullptr;
    if (!runtime) {
        std::fprintf(stderr, "bench_menu: %s\n", error.c_str());
        return 2;
    }
    gb::Engine& engine = runtime->engine();
    gb::GameRun::Options options;
    options.commandLine = &cl;
    gb::GameRun run = gb::GameRun::Build(engine.scene(), options);
    engine.Step(kFrame);
    const double startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("start-up to the title screen: %.3f s (budget %.1f s)\n", startSeconds, kStartBudgetSeconds);

    bool ok = startSeconds < kStartBudgetSeconds;
    auto report = [&](const char* screen, const Result& r) {
        std::printf("%-16s median %.4f ms  p99 %.4f ms  allocations %zu in %d frames\n", screen, r.median, r.p99,
                    r.allocations, frames);
        ok = ok && r.median < kFrameBudgetMs && r.allocations == 0;
    };
    report("title", Measure(engine, frames));
    run.title->OnClickPlay();  // two seconds have passed: Play answers
    report("home page", Measure(engine, frames));
    run.selectLevel->gameObject().SetActive(true);
    report("stage page", Measure(engine, frames));
    run.selectLevel->gameObject().SetActive(false);
    run.home->OnClickBtnHero();
    report("hero carousel", Measure(engine, frames));

    engine.scene().DestroyAll();
    gb::GameRun::Teardown();
    std::printf("%s\n", ok ? "all budgets kept" : "a budget was missed");
    return ok ? 0 : 1;
}
