// A headless run as the command line makes one (the real platform systems,
// silent audio, a fresh private folder, seed 1), stepped by the test frame by
// frame, for tests that play a whole level in-process.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/LevelMode.h"
#include "app/Runtime.h"
#include "support/TempFolder.h"

namespace gb::testing_support {

struct HeadlessRun {
    testing_support::TempFolder folder;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<Runtime> runtime;

    HeadlessRun() {
        CommandLine cl;
        cl.headless = true;
        cl.dataDir = folder / "data";
        cl.seed = 1;
        cl.seedGiven = true;
        std::string error;
        services = AppServices::Create(cl, &error);
        if (services) runtime = Runtime::Create(*services, &error);
        if (!runtime) ADD_FAILURE() << error;
    }
    Scene& scene() { return services->engine().scene(); }
    void Step(int frames) { services->engine().StepFrames(frames, kFrame); }
    static constexpr float kFrame = 1.0f / 60.0f;
};

/// What the bot plays: `level` with `hero` at the level's own hero level.
inline LevelDef BotLevel(int level, HeroType hero) {
    LevelDef def;
    def.level = level;
    def.hero = hero;
    def.heroLevel = level;
    def.autoplay = true;
    return def;
}

/// Builds the level into `world`'s scene; false, with the failure added, when it cannot.
inline bool StartLevel(HeadlessRun& world, const LevelDef& def, LevelRun& run) {
    std::string error;
    if (LevelRun::Build(world.scene(), def, &run, &error)) return true;
    ADD_FAILURE() << error;
    return false;
}

/// Level 1 past its loading cover and entrance, in its first fight.
inline bool StartFirstFight(HeadlessRun& world, LevelRun& run) {
    LevelDef def;
    def.level = 1;
    if (!StartLevel(world, def, run)) return false;
    world.Step(600);
    return true;
}

}  // namespace gb::testing_support
