// A busy fight's sound, rendered: the first boss's level played by the bot
// in-process with the game's own mixer installed, every frame's share of the
// mix rendered as the device would pull it, and the output measured. The sum
// of the voices goes past full scale in such a fight; what leaves the mixer
// must not.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/LevelMode.h"
#include "platform/audio/AudioBackendMixer.h"
#include "support/HeadlessRun.h"

namespace gb {
namespace {

TEST(FightMix, ABusyBossFightNeverReachesFullScale) {
    testing_support::HeadlessRun world;
    ASSERT_TRUE(world.runtime);
    auto owned = std::make_unique<AudioBackendMixer>();
    AudioBackendMixer* backend = owned.get();
    AudioBackend::Install(std::move(owned));

    LevelRun run;
    ASSERT_TRUE(testing_support::StartLevel(world, testing_support::BotLevel(7, HeroType::Archer), run));

    const int perFrame = static_cast<int>(std::lround(AudioClip::kSampleRate * testing_support::HeadlessRun::kFrame));
    std::vector<float> out(static_cast<size_t>(perFrame) * 2);
    long samples = 0, atFullScale = 0;
    double energy = 0.0;
    for (int f = 0; f < 60 * 100 && run.watcher->result() == "timeout"; ++f) {
        world.Step(1);
        backend->mixer().Render(out.data(), perFrame, 2);
        for (float s : out) {
            // What a 16-bit device receives.
            if (std::abs(std::lround(s * 32767.0f)) >= 32767) ++atFullScale;
            energy += static_cast<double>(s) * s;
        }
        samples += static_cast<long>(out.size());
    }
    const float rms = static_cast<float>(std::sqrt(energy / std::max(1L, samples)));
    RecordProperty("peakBeforeLimiter", std::to_string(backend->mixer().PeakBeforeLimiter()));
    EXPECT_GT(backend->mixer().PeakBeforeLimiter(), 1.0f) << "not a busy fight";
    EXPECT_LE(backend->mixer().PeakOut(), AudioMixer::kCeiling);
    EXPECT_EQ(atFullScale, 0) << "of " << samples;
    EXPECT_GT(rms, 0.02f) << "the fight is audible";

    world.scene().DestroyAll();
    LevelRun::Teardown();
    AudioBackend::Install(nullptr);
}

}  // namespace
}  // namespace gb
