// Sprites parsed ahead on threads of their own must come out as a plain
// Load makes them: the same sprites and triangles, the same problems logged
// with their file and field, a bad file not stopping the good ones.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/SpriteLibrary.h"
#include "platform/system/LoadAhead.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

// What one run left behind: the triangle vertices of the test sprites found, by name, and the
// whole log text. Two runs are equal when both parts match.
struct Loaded {
    std::map<std::string, std::vector<Vertex2D>> sprites;
    std::string log;
};

// Gives each test its own assets folder. The library and the log are reached through shared
// accessors, so what a test puts there would outlive it without TearDown.
struct SpriteParseAhead : ::testing::Test {
    testing_support::TempFolder privateFolder;
    testing_support::TempFolder assets;

    void SetUp() override {
        // Over the two folders this makes three good sprites, one bad sprite beside a good one,
        // and one file that ends in the middle of its object.
        Write("ui/a_good.json", R"({ "name": "ahead_good", "size": [40, 40],
            "shapes": [ { "type": "ellipse", "radius": 18, "fill": "#30A0E0", "outline": 2 } ] })");
        Write("ui/b_mixed.json", R"({ "sprites": [
            { "name": "ahead_kept", "size": [60, 20], "shapes": [ { "type": "capsule", "width": 58, "height": 18 } ] },
            { "name": "ahead_bad", "shapes": [ { "type": "ellipse", "radius": 5, "fill": "#12" } ] } ] })");
        Write("ui/c_broken.json", R"({ "name": "ahead_broken", )");
        Write("extra/d.json", R"({ "name": "ahead_extra", "size": [10, 10],
            "shapes": [ { "type": "star", "radius": 5, "fill": "#FFD040" } ] })");
    }
    void TearDown() override {
        SpriteLibrary::Get().Clear();
        Log::SetFile(std::string());
    }
    void Write(const std::string& path, const std::string& text) {
        const auto file = assets.path() / path;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next line can load it.
        std::ofstream(file) << text;
    }
    // What the library holds after `load`, and what the log said meanwhile.
    template <class Load>
    Loaded Run(Load load) {
        // Sprites of an earlier Run would still be found by Peek below and hide a load that
        // brought in nothing.
        SpriteLibrary::Get().Clear();
        const std::string logFile = privateFolder / "sprites.log";
        std::filesystem::remove(logFile);
        Log::SetFile(logFile);
        load();
        Log::SetFile(std::string());
        Loaded out;
        // The two names that must not load are looked up as well, so a bad sprite let through
        // changes the number of entries.
        for (const char* name : {"ahead_good", "ahead_kept", "ahead_bad", "ahead_broken", "ahead_extra"})
            if (const Sprite* s = SpriteLibrary::Get().Peek(name)) out.sprites[name] = s->triangles;
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        out.log = text.str();
        return out;
    }
};

// Equal counts plus every wanted name found means the same set of names. Vertices are compared in
// order and without tolerance, since the same parse must give the same numbers. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void ExpectSameSprites(const Loaded& got, const Loaded& want) {
    ASSERT_EQ(got.sprites.size(), want.sprites.size());
    for (const auto& [name, triangles] : want.sprites) {
        auto it = got.sprites.find(name);
        ASSERT_NE(it, got.sprites.end()) << name;
        ASSERT_EQ(it->second.size(), triangles.size()) << name;
        for (size_t i = 0; i < triangles.size(); ++i) {
            ASSERT_EQ(it->second[i].position, triangles[i].position) << name << " " << i;
            ASSERT_TRUE(it->second[i].color == triangles[i].color) << name << " " << i;
        }
    }
}

}  // namespace

TEST_F(SpriteParseAhead, GivesWhatALoadGivesAndLogsTheSameProblems) {
    Storage storage(privateFolder.path().string(), assets.path().string());
    const Loaded plain = Run([&] {
        SpriteLibrary::Get().Load(storage, "ui");
        SpriteLibrary::Get().Load(storage, "extra");
    });
    ASSERT_EQ(plain.sprites.size(), 3u);  // good, kept, extra
    EXPECT_NE(plain.log.find("ui/b_mixed.json: sprites[1].shapes[0].fill"), std::string::npos) << plain.log;
    EXPECT_NE(plain.log.find("ui/c_broken.json: not valid JSON"), std::string::npos) << plain.log;

    // Zero asks for no threads at all, so the result must not depend on a worker having run.
    for (int threads : {0, 1, 3}) {
        // No count of sprites is negative, so a Load that was never reached cannot pass the check
        // for 1.
        int added = -1;
        const Loaded ahead = Run([&] {
            SpriteLibrary::Get().ParseAhead(storage, {"ui", "extra"}, threads);
            EXPECT_NE(SpriteLibrary::Get().Find("ahead_good"), nullptr);  // the first Find takes "ui"
            // "extra" holds one sprite, so Load must report 1 here too, though the folder was
            // already parsed ahead.
            added = SpriteLibrary::Get().Load(storage, "extra");
        });
        EXPECT_EQ(added, 1) << threads;
        ExpectSameSprites(ahead, plain);
        // The texts are compared whole, so the order of the problems counts too, however the
        // threads finished.
        EXPECT_EQ(ahead.log, plain.log) << threads << " threads";
    }

    // Never asked for: FinishAhead takes it in, problems and all.
    const Loaded finished = Run([&] {
        SpriteLibrary::Get().ParseAhead(storage, {"ui", "extra"}, 2);
        SpriteLibrary::Get().FinishAhead();
    });
    ExpectSameSprites(finished, plain);
    EXPECT_EQ(finished.log, plain.log);
}

TEST_F(SpriteParseAhead, ClearDropsWorkUnderWayAndAFolderTakenLoadsAfresh) {
    Storage storage(privateFolder.path().string(), assets.path().string());
    // Clear follows at once, so the three threads may have jobs waiting, running or done. None of
    // them may add a sprite afterwards.
    SpriteLibrary::Get().ParseAhead(storage, {"ui", "extra"}, 3);
    SpriteLibrary::Get().Clear();
    EXPECT_EQ(SpriteLibrary::Get().size(), 0u);
    EXPECT_EQ(SpriteLibrary::Get().Load(storage, "extra"), 1);  // read again, not from the dropped work

    SpriteLibrary::Get().Clear();
    SpriteLibrary::Get().ParseAhead(storage, {"extra"}, 1);
    EXPECT_EQ(SpriteLibrary::Get().Load(storage, "extra"), 1);
    // The raw pointer is kept across the second Load to see whether the sprite object stays where
    // it is.
    const Sprite* first = SpriteLibrary::Get().Peek("ahead_extra");
    ASSERT_NE(first, nullptr);
    // The star of radius 5 becomes an ellipse of radius 2 under the same name, so the mesh tells
    // which text was used.
    Write("extra/d.json", R"({ "name": "ahead_extra", "size": [10, 10], "shapes": [ { "type": "ellipse", "radius": 2 } ] })");
    SpriteLibrary::Get().Load(storage, "extra");  // as a second Load always did: the file's sprites replace the old
    // The new content goes into the existing object, so a pointer held from before the reload
    // stays usable.
    EXPECT_EQ(SpriteLibrary::Get().Peek("ahead_extra"), first);
    EXPECT_EQ(first->triangles.size() % 3, 0u);
    // The limit of 3 lies between the new radius 2 and the old radius 5. A mesh taken from the
    // earlier parse would be too wide.
    EXPECT_LT(first->meshMax.x, 3.0f);
}

TEST(LoadAhead, EveryJobRunsOnceWhoeverGetsToItFirst) {
    for (int threads : {0, 1, 4}) {
        constexpr size_t kJobs = 64;
        // Sized once and never grown, because atomics can be neither copied nor moved. In ranOn
        // each job writes only its own slot, so the jobs need no lock.
        std::vector<std::atomic<int>> runs(kJobs);
        std::vector<std::thread::id> ranOn(kJobs);
        std::vector<std::function<void()>> jobs;
        for (size_t i = 0; i < kJobs; ++i)
            jobs.emplace_back([&runs, &ranOn, i] {
                ranOn[i] = std::this_thread::get_id();
                ++runs[i];
            });
        // Declared after runs and ranOn, which the jobs hold by reference, so it is destroyed
        // before them.
        LoadAhead ahead;
        ahead.Start(std::move(jobs), threads);
        // Ensure may return only when the job is finished, whether a worker had it or this thread
        // runs it. The checks that follow read its results straight away.
        ahead.Ensure(kJobs - 1);
        EXPECT_TRUE(ahead.done(kJobs - 1));
        EXPECT_EQ(runs[kJobs - 1].load(), 1);
        if (threads == 0) {
            EXPECT_EQ(ranOn[kJobs - 1], std::this_thread::get_id());  // nobody else could have
            EXPECT_FALSE(ahead.done(0));
        }
        ahead.EnsureAll();
        ahead.Ensure(kJobs);  // out of range: nothing
        // Job 63 was asked for twice, by Ensure and by EnsureAll, and must still count a single
        // run.
        for (size_t i = 0; i < kJobs; ++i) EXPECT_EQ(runs[i].load(), 1) << threads << " threads, job " << i;
    }
}

TEST(LoadAhead, StoppedJobsStillRunWhenNeeded) {
    std::atomic<int> runs{0};
    // Eight copies of one function share the counter, so it shows how many jobs ran but not which.
    std::vector<std::function<void()>> jobs(8, [&runs] { ++runs; });
    LoadAhead ahead;
    ahead.Start(std::move(jobs), 0);
    ahead.Stop();
    EXPECT_EQ(runs.load(), 0);
    // Runs the one job asked for and not those before it, so the count is 1 and not 3. EnsureAll
    // then adds the other seven to make 8.
    ahead.Ensure(2);
    EXPECT_EQ(runs.load(), 1);
    ahead.EnsureAll();
    EXPECT_EQ(runs.load(), 8);
}

}  // namespace gb
