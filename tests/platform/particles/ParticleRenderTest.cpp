/*
 * Takes particle presets from their asset folder through an offscreen 1280 × 720 video backend to
 * a PNG file and back, then counts pixels per grid cell. One particle system per preset is placed
 * once and replayed for two moments of its life. The preset folder and the main viewport are
 * shared state: the first is set before the names are read, the second is reset at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/system/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/render/Screenshot.h"
#include "platform/window/VideoBackendSdl.h"
#include "platform/window/WindowViewport.h"
#include "window/PngImage.h"

using namespace gb;

namespace {

// Every shipped preset in its own cell of a 5 × 2 grid over the 12.8 × 7.2
// world view, against a dusky level-like backdrop.
constexpr int kColumns = 5;
// A cell is 12.8 / 5 = 2.56 wide and 7.2 / 2 = 3.6 high in world units.
constexpr float kCellWidth = WindowViewport::kWorldViewWidth / kColumns;
constexpr float kCellHeight = WindowViewport::kWorldViewHeight / 2;
constexpr Color kBackdrop = Color::FromHex(0x3a4466FF);

}  // namespace

// Draws each preset part-way through its life into real pixels and checks
// that every cell shows something clearly apart from the backdrop. With
// GB_KEEP_SCREENSHOTS set the pictures stay in the temp folder to be looked at.
TEST(ParticleRender, EveryPresetShowsInItsCell) {
    ParticlePresets::SetDirectory(GB_ASSETS_DIR "/particles");
    const auto names = ParticlePresets::Names();
    // An eleventh preset would land in the bottom row on top of the sixth, and the two could no
    // longer be judged apart.
    ASSERT_LE(names.size(), static_cast<size_t>(kColumns * 2));

    VideoDef def;
    def.offscreen = true;
    def.width = 1280;
    def.height = 720;
    auto video = VideoBackendSdl::Create(def);
    ASSERT_NE(video, nullptr);
    {
        Random random(11);
        Engine engine;
        RenderSystem system(*video);
        system.SetBackground(kBackdrop);
        std::vector<ParticleSystem*> systems;
        for (size_t i = 0; i < names.size(); ++i) {
            const float x = -WindowViewport::kWorldViewWidth / 2 + kCellWidth * (static_cast<float>(i % kColumns) + 0.5f);
            // The rows sit at y = 1.4 and y = -2.2, each 0.4 below the middle of its cell.
            const float y = (i < kColumns ? 0.5f : -0.5f) * kCellHeight - 0.4f;
            GameObject* object = engine.scene().CreateObject(names[i]);
            object->transform().localPosition = {x, y, 0};
            systems.push_back(object->AddComponent<ParticleSystem>(names[i]));
        }

        for (float part : {0.25f, 0.6f}) {
            for (ParticleSystem* s : systems) {
                // Play on a system that is still emitting fires no new burst, so the old run is
                // emptied and stopped before the next moment is simulated from the start.
                s->Clear();
                s->Stop();
                s->Play();
                s->Simulate(part * s->duration());
            }
            const std::string path =
                (std::filesystem::temp_directory_path() / ("gb_particles_" + std::to_string(static_cast<int>(part * 100)) + ".png"))
                    .string();
            ASSERT_TRUE(Screenshot::Save(path));
            gbtest::PngImage image;
            ASSERT_TRUE(image.Load(path));
            const int cellW = image.width / kColumns, cellH = image.height / 2;
            for (size_t i = 0; i < names.size(); ++i) {
                // Picture rows count downwards while world y grows upwards, so the first five
                // presets are looked up in the upper half.
                const int x0 = static_cast<int>(i % kColumns) * cellW, y0 = (i < kColumns ? 0 : 1) * cellH;
                const int lit = image.Count(x0, y0, x0 + cellW, y0 + cellH,
                                            [](const Color& c) { return !gbtest::Near(c, kBackdrop, 0.12f); });
                EXPECT_GT(lit, 80) << names[i] << " at " << part << " of its duration";
            }
            if (!std::getenv("GB_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
        }
    }
    WindowViewport::Main() = WindowViewport();
}
