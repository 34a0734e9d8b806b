/*
 * Checks the gallery from two sides. The first two tests start the real executable headless
 * through a shell pipe and judge it by its exit status and printed text, on throwaway data and
 * assets folders. The last one drives a GalleryController in-process, with a skeleton system and a
 * physics world on the headless engine, and steps frames to see the switching and a falling crate.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Gallery.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonSystem.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

// Runs the executable through a shell, appending its output to `out`. The redirect folds error
// output into the same pipe, so messages written there can be searched too.
int RunStatus(const std::string& args, std::string* out) {
    FILE* pipe = popen((std::string(GB_EXECUTABLE) + " " + args + " 2>&1").c_str(), "r");
    char buf[512];
    while (pipe && fgets(buf, sizeof buf, pipe)) *out += buf;
    // The pipe has been read to its end by now, so the child cannot block on a full one while it
    // is waited for. A failed popen gives -1, which does not count as a normal exit, so it comes
    // back as -1, like a crash.
    const int raw = pipe ? pclose(pipe) : -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(Gallery, HeadlessPlaysEveryShippedAnimation) {
    testing_support::TempFolder data;
    std::string out;
    EXPECT_EQ(RunStatus("--gallery --headless --data-dir " + data.path().string(), &out), 0) << out;
    EXPECT_NE(out.find("every animation played"), std::string::npos) << out;
}

TEST(Gallery, HeadlessNamesTheBrokenFile) {
    testing_support::TempFolder assets;
    // copy_file does not create folders, so this empty file brings `skeletons` into being first.
    assets.Put("skeletons/.keep", "");
    std::filesystem::copy_file(std::string(GB_ASSETS_DIR) + "/skeletons/humanoid.json", assets / "skeletons/humanoid.json");
    // Valid JSON with a word where a coordinate belongs, so the failure comes from reading the
    // skeleton and not from the JSON syntax.
    assets.Put("skeletons/zz_broken.json", R"({"bones":[{"name":"root","x":"left"}],"animations":{}})");
    testing_support::TempFolder data;
    std::string out;
    const int status =
        RunStatus("--gallery --headless --assets-dir " + assets.path().string() + " --data-dir " + data.path().string(), &out);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("zz_broken.json"), std::string::npos) << out;
    EXPECT_EQ(out.find("humanoid"), std::string::npos) << "the good file is not blamed: " << out;
}

TEST(Gallery, SwitchesWrapAndCratesFallOntoTheFloor) {
    testing_support::HeadlessWorld world;
    SkeletonData::SetDirectory(std::string(GB_ASSETS_DIR) + "/skeletons");
    SkeletonSystem skeletons(&world.engine);
    PhysicsWorld physics;
    world.engine.AddSystem(&physics, 0);

    GameObject* floor = world.scene().CreateObject("floor", nullptr, false);
    // A box 1 high centred at -0.5 has its top at y = 0, the height the crate checks count from.
    floor->transform().localPosition = {0, -0.5f, 0};
    BoxColliderDef box;
    box.size = {80, 1};
    floor->AddComponent<BoxCollider>(box);
    floor->SetActive(true);

    auto* gallery = world.scene().CreateObject("gallery")->AddComponent<GalleryController>();
    // The same name twice gives two entries to wrap between: one step back from 0 lands on 1.
    gallery->skeletonNames = {"humanoid", "humanoid"};
    world.Step();
    EXPECT_EQ(gallery->currentSkeleton(), 0);
    EXPECT_EQ(gallery->currentAnimation(), "idle");
    gallery->ShowSkeleton(-1);
    EXPECT_EQ(gallery->currentSkeleton(), 1);
    gallery->ShowAnimation(-1);
    EXPECT_EQ(gallery->currentAnimation(), "death");  // the last one

    gallery->DropCrate();
    world.Step(240);
    GameObject* crate = world.scene().Find("crate");
    ASSERT_NE(crate, nullptr);
    // Resting on the floor top (y = 0), whatever angle it landed at.
    EXPECT_GT(crate->transform().position().y, 0.2f);
    EXPECT_LT(crate->transform().position().y, 0.5f);
    EXPECT_NEAR(crate->GetComponent<Body>()->velocity().y, 0.0f, 0.05f);
    // The physics world is a local that dies before `world`, so the engine must let go of it
    // first.
    world.engine.RemoveSystem(&physics);
}

}  // namespace
}  // namespace gb
