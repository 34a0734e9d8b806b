// The headless world most tests start from: a temporary private folder with
// the shipped assets, the settings store, a clock fixed at a known moment, a
// seeded random generator and an engine. Build the objects a test needs on
// top, then step frames.
#pragma once

#include <functional>

#include "platform/system/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/system/Random.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

namespace gb::testing_support {

struct HeadlessWorld {
    static constexpr float kFrame = 1.0f / 60.0f;

    TempFolder folder;
    Storage storage{folder.path().string(), GB_ASSETS_DIR};
    Settings settings{storage};
    Clock clock;
    Random random{1};
    Engine engine;

    HeadlessWorld() { clock.SetNow(Clock::MakeLocal(2026, 5, 7, 9, 3, 1)); }

    Scene& scene() { return engine.scene(); }
    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }
    /// Steps until `done` holds or `maxFrames` pass; returns the frames stepped.
    int StepUntil(const std::function<bool()>& done, int maxFrames = 100000) {
        int n = 0;
        while (!done() && n < maxFrames) {
            engine.Step(kFrame);
            ++n;
        }
        return n;
    }
};

}  // namespace gb::testing_support
