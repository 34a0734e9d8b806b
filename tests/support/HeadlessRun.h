// A headless run as the command line makes one (the real platform systems,
// silent audio, a fresh private folder, seed 1), stepped by the test frame by
// frame, for tests that play a whole level in-process.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/AppServices.h"
#include "app/CommandLine.h"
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


}  // namespace gb::testing_support
