// How long a level takes to start and to restart, as the headless game does
// it: the level scene of the level mode is built and the level started once
// (what choosing a level costs), then the bot plays a few seconds into the
// fight and the level is restarted the way the pause and game-over popups do
// it (clean-up, then a new start with the same hero), many times over. Each
// restart is timed from the clean-up to the end of the first frame after it,
// so the spawns and activations it causes are counted too. Prints the first
// start, the median and worst restart; exits 1 over the budget ("a few
// milliseconds" a restart), 2 when the level cannot be started.
//
//     build/bench_restart [--level N] [--hero NAME] [--restarts K] [--play-seconds S]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/LevelMode.h"
#include "app/Runtime.h"
#include "app/Sandbox.h"
#include "common/BenchFolder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "screens/LevelFlow.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kRestartBudgetMs = 5.0;

struct Options {
    std::string level = "28";
    std::string hero = "Archer";
    int restarts = 30;
    double playSeconds = 6.0;
};

bool ParseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--level") o->level = v;
        else if (a == "--hero") o->hero = v;
        else if (a == "--restarts") o->restarts = std::atoi(v.c_str());
        else if (a == "--play-seconds") o->playSeconds = std::atof(v.c_str());
        else return false;
    }
    return o->restarts > 0 && o->playSeconds >= 0.0;
}

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseOptions(argc, argv, &opt)) {
        std::fprintf(stderr, "usage: bench_restart [--level N] [--hero NAME] [--restarts K] [--play-seconds S]\n");
        return 2;
    }
    const std::string folder = gb::bench::MakeBenchFolder("bench_restart");
    if (folder.empty()) return 2;

    std::vector<std::string> args = {"bench_restart", "--headless", "--level",       opt.level,
                                     "--hero",        opt.hero,     "--autoplay",    "--seed",
                                     "1",             "--data-dir", folder + "/data", "--assets-dir",
                                     GB_ASSETS_DIR};
    std::vector<char*> argvGame;
    for (std::string& a : args) argvGame.push_back(a.data());
    gb::CommandLine cl;
    std::string error;
    int status = 0;
    double firstStartMs = 0.0;
    std::vector<double> restartMs;
    if (!cl.Parse(static_cast<int>(argvGame.size()), argvGame.data(), &error)) {
        std::fprintf(stderr, "bench_restart: %s\n", error.c_str());
        status = 2;
    } else {
        auto services = gb::AppServices::Create(cl, &error);
        auto runtime = services ? gb::Runtime::Create(*services, &error) : nullptr;
        gb::LevelRun run;
        gb::LevelDef def;
        def.level = cl.level;
        def.hero = gb::HeroTypeFromName(cl.hero);
        def.autoplay = true;
        // The bot must not end the run at a result: the benchmark decides when it stops.
        def.endAtResult = false;
        if (!runtime) {
            std::fprintf(stderr, "bench_restart: %s\n", error.c_str());
            status = 2;
        } else {
            gb::Engine& engine = runtime->engine();
            const auto start = Clock::now();
            const bool built = gb::LevelRun::Build(engine.scene(), def, &run, &error);
            if (built) engine.Step(kFrameSeconds);
            firstStartMs = MsSince(start);
            if (!built) {
                std::fprintf(stderr, "bench_restart: %s\n", error.c_str());
                status = 2;
            } else {
                const int playFrames = static_cast<int>(opt.playSeconds / kFrameSeconds);
                for (int k = 0; k < opt.restarts && !engine.quitRequested(); ++k) {
                    for (int f = 0; f < playFrames && !engine.quitRequested(); ++f) engine.Step(kFrameSeconds);
                    const auto t = Clock::now();
                    gb::LevelFlow::RestartLevel();
                    engine.Step(kFrameSeconds);
                    restartMs.push_back(MsSince(t));
                }
            }
        }
        if (runtime) runtime->engine().scene().DestroyAll();
        gb::LevelRun::Teardown();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (status != 0) return status;
    if (restartMs.empty()) {
        std::fprintf(stderr, "bench_restart: no restart ran\n");
        return 1;
    }

    std::vector<double> sorted = restartMs;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double worst = sorted.back();
    std::printf("level %s, hero %s: first start (scene, level and first frame) and %zu restarts after %.1f s of play\n",
                opt.level.c_str(), opt.hero.c_str(), restartMs.size(), opt.playSeconds);
    std::printf("%-22s %10s %10s\n", "", "measured", "budget");
    std::printf("%-22s %10.3f %10s\n", "first start ms", firstStartMs, "-");
    std::printf("%-22s %10.3f %10.3f\n", "median restart ms", median, kRestartBudgetMs);
    std::printf("%-22s %10.3f %10.3f\n", "worst restart ms", worst, kRestartBudgetMs);
    if (worst >= kRestartBudgetMs) {
        std::fprintf(stderr, "bench_restart: worst restart %.3f ms is over the %.1f ms budget\n", worst,
                     kRestartBudgetMs);
        return 1;
    }
    return 0;
}
