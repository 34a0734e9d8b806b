/*
 * Steps a bare engine three frames; passes unless something crashes.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

TEST(Smoke, EngineSteps) {
    gb::Engine engine;
    engine.StepFrames(3);
    SUCCEED();
}
