/*
 * Checks the path from skeleton JSON to drawable vertices, without an engine. The first tests
 * cover SkeletonData: Parse turns text into shared, read-only data or throws an error naming the
 * place, while Get and ParseAhead work on files in a static directory with a static cache. The
 * later ones build a Skeleton on that data, change its bones, slots or skin, and read the result
 * back. Local bone changes reach the world values only through UpdateWorldTransform. Tests that
 * touch the directory or cache go through SkeletonFolder, which puts both back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "SkeletonTestRig.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/animation/Skeleton.h"

namespace gb {
namespace {

// Parses a fresh copy of the rig text, lets breakIt damage it, and returns the message of the load
// error. Since each call starts from the good text, cases can't affect each other. Damage that
// goes unnoticed gives "(loaded)", which then shows up in the failed comparison; an exception of
// another type escapes and fails the test.
std::string LoadError(const std::function<void(Json&)>& breakIt) {
    Json j = Json::parse(test::kRigJson);
    breakIt(j);
    try {
        SkeletonData::Parse("rig.json", j.dump());
    } catch (const SkeletonLoadError& e) {
        return e.what();
    }
    return "(loaded)";
}

TEST(SkeletonData, LoadErrorsNameFileAndField) {
    struct Case {
        const char* expected;
        std::function<void(Json&)> breakIt;
    };
    // Edits address the rig by position, such as slots[1] for "arm" and bones[1] for "body", while
    // the messages name slots and bones by name and list entries by index. For key order, key 0
    // moves to 0.2 and key 1 to zero, so key 1 is the early one. In the crossing polygon, the edge
    // from (0,0) to (2,2) meets the one from (2,0) to (0,1) at about (0.67, 0.67).
    const Case cases[] = {
        {"rig.json: animations.swing.bones.arm.rotate: key 1 has no time",
         [](Json& j) { j["animations"]["swing"]["bones"]["arm"]["rotate"][1].erase("time"); }},
        {"rig.json: animations.swing.bones.arm.rotate: key 1 comes before the key ahead of it",
         [](Json& j) { j["animations"]["swing"]["bones"]["arm"]["rotate"][1]["time"] = -0.0; j["animations"]["swing"]["bones"]["arm"]["rotate"][0]["time"] = 0.2; }},
        {"rig.json: animations.swing.bones.arm.rotate[0]: unknown curve \"wobble\"",
         [](Json& j) { j["animations"]["swing"]["bones"]["arm"]["rotate"][0]["curve"] = "wobble"; }},
        {"rig.json: animations.swing.bones.tail: unknown bone",
         [](Json& j) { j["animations"]["swing"]["bones"]["tail"] = Json::object(); }},
        {"rig.json: animations.blink.slots.hand.attachment[0]: no skin has attachment \"glove\" for this slot",
         [](Json& j) { j["animations"]["blink"]["slots"]["hand"]["attachment"][0]["name"] = "glove"; }},
        {"rig.json: animations.loop.events[1]: has no \"name\"",
         [](Json& j) { j["animations"]["loop"]["events"][1].erase("name"); }},
        {"rig.json: slots.arm: unknown bone \"leg\"", [](Json& j) { j["slots"][1]["bone"] = "leg"; }},
        {"rig.json: bones.body: parent \"hand\" is not a bone listed before it",
         [](Json& j) { j["bones"][1]["parent"] = "hand"; }},
        {"rig.json: skins.default.body.box.fill: bad colour \"#12\" (want #RRGGBB or #RRGGBBAA)",
         [](Json& j) { j["skins"]["default"]["body"]["box"]["fill"] = "#12"; }},
        {"rig.json: skins.default.body.box: polygon needs at least 3 distinct points",
         [](Json& j) { j["skins"]["default"]["body"]["box"] = Json::parse(R"({"type":"polygon","points":[[0,0],[1,0]]})"); }},
        {"rig.json: skins.default.body.box: polygon edges cross each other",
         [](Json& j) { j["skins"]["default"]["body"]["box"] = Json::parse(R"({"type":"polygon","points":[[0,0],[2,2],[2,0],[0,1]]})"); }},
        {"rig.json: skins.red.leg: unknown slot", [](Json& j) { j["skins"]["red"]["leg"] = Json::object(); }},
        {"rig.json: slots.hand: setup attachment \"glove\" is not in the default skin",
         [](Json& j) { j["slots"][2]["attachment"] = "glove"; }},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadError(c.breakIt), c.expected);

    try {
        // LoadError can't produce this case, as it always writes out well-formed JSON. Only the
        // start of the message is compared, because the rest is not fixed here; rfind with
        // position 0 matches nowhere but at the front.
        SkeletonData::Parse("rig.json", "{ \"bones\": [ ");
        ADD_FAILURE() << "broken JSON loaded";
    } catch (const SkeletonLoadError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("rig.json: not valid JSON", 0), 0u) << e.what();
    }
}

// A skeleton folder with a good rig and a broken one, used for the test's life.
struct SkeletonFolder {
    // Initialised before the constructor body runs, so it holds the directory that was set before
    // this folder took over.
    const std::string saved = SkeletonData::Directory();
    const std::filesystem::path dir;

    explicit SkeletonFolder(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::create_directories(dir);
        // The unnamed stream closes at the end of the statement, so the file is complete on disk
        // before a Get can read it.
        std::ofstream(dir / "broken.json") << R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "nope"}]})";
        std::ofstream(dir / "rig.json") << test::kRigJson;
        SkeletonData::SetDirectory(dir.string());
        // Without this, a "rig" cached from another directory could answer for the one just
        // written.
        SkeletonData::ClearCache();
    }
    // The cache is emptied first so that skeletons from this folder can't answer in later tests,
    // and the directory is restored before the files are deleted.
    ~SkeletonFolder() {
        SkeletonData::ClearCache();
        SkeletonData::SetDirectory(saved);
        std::filesystem::remove_all(dir);
    }
};

TEST(SkeletonData, CacheLogsBadAndMissingFilesAndReturnsNull) {
    SkeletonFolder folder("gb_skeleton_cache_test");

    EXPECT_EQ(SkeletonData::Get("broken"), nullptr);
    EXPECT_NE(Log::LastProblem().find("broken.json: slots.s: unknown bone"), std::string::npos) << Log::LastProblem();
    EXPECT_EQ(SkeletonData::Get("absent"), nullptr);
    EXPECT_NE(Log::LastProblem().find("absent.json"), std::string::npos) << Log::LastProblem();
    auto rig = SkeletonData::Get("rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->name, "rig");
    EXPECT_EQ(SkeletonData::Get("rig"), rig);  // shared, not reloaded
}

TEST(SkeletonData, SkeletonsLoadedAheadAnswerAndFailAsTheirFirstGetWould) {
    SkeletonFolder folder("gb_skeleton_ahead_test");

    SkeletonData::ParseAhead({"rig", "broken", "absent"}, 2);
    // Taken after ParseAhead, so the counts below cover only what Get and FinishAhead log: one
    // problem for "broken" at its first Get, one for "absent" in FinishAhead, and none for
    // repeated calls.
    const int problems = Log::ProblemCount();
    auto rig = SkeletonData::Get("rig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->name, "rig");
    EXPECT_EQ(rig->bones.size(), test::LoadRig()->bones.size());
    EXPECT_EQ(Log::ProblemCount(), problems);  // a good one logs nothing
    EXPECT_EQ(SkeletonData::Get("broken"), nullptr);
    EXPECT_NE(Log::LastProblem().find("broken.json: slots.s: unknown bone"), std::string::npos) << Log::LastProblem();
    EXPECT_NE(SkeletonData::LastFailure().find("broken.json"), std::string::npos);
    EXPECT_EQ(SkeletonData::Get("broken"), nullptr);
    EXPECT_EQ(Log::ProblemCount(), problems + 1);  // said once
    // Never asked for: taken in by FinishAhead, and its failure logged there.
    SkeletonData::FinishAhead();
    EXPECT_NE(Log::LastProblem().find("absent.json"), std::string::npos) << Log::LastProblem();
    EXPECT_EQ(SkeletonData::Get("absent"), nullptr);
    EXPECT_EQ(Log::ProblemCount(), problems + 2);
    EXPECT_EQ(SkeletonData::Get("rig"), rig);

    // A folder change drops what was started in the old one.
    SkeletonData::ClearCache();
    SkeletonData::ParseAhead({"rig"}, 1);
    // This folder is never created, so a non-null "rig" could only be the one started in the old
    // directory.
    SkeletonData::SetDirectory((folder.dir / "elsewhere").string());
    EXPECT_EQ(SkeletonData::Get("rig"), nullptr);
}

TEST(SkeletonData, DurationsComeFromLastKeyOrEventOrExplicitValue) {
    auto data = test::LoadRig();
    // The last key wins here over the last event: 0.5 against 0.4 in "swing", and 1 against 0.7 in
    // "loop".
    EXPECT_FLOAT_EQ(data->AnimationDuration("swing"), 0.5f);
    EXPECT_FLOAT_EQ(data->AnimationDuration("loop"), 1.0f);
    EXPECT_FLOAT_EQ(data->AnimationDuration("blink"), 2.0f);  // "duration" outlasts the keys
    EXPECT_FLOAT_EQ(data->AnimationDuration("nope"), 0.0f);
    // events are sorted by time whatever order the file lists them in
    const auto& ev = data->FindAnimation("swing")->events;
    // The rig lists these at 0.3, 0.1 and 0.4 s, so the sort has to move "eventStart" to the
    // front.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].name(), "eventStart");
    EXPECT_EQ(ev[1].name(), "eventCall");
    EXPECT_EQ(ev[2].name(), "eventEnd");
}

TEST(Skeleton, BoneWorldTransformsFollowParents) {
    // No update call follows, so the constructor itself must leave the world transforms ready to
    // read.
    Skeleton sk(test::LoadRig());
    const Bone& body = *sk.FindBone("body");
    const Bone& arm = *sk.FindBone("arm");
    const Bone& hand = *sk.FindBone("hand");
    EXPECT_NEAR(body.worldX, 0.0f, 1e-5f);
    EXPECT_NEAR(body.worldY, 1.0f, 1e-5f);
    EXPECT_NEAR(arm.worldX, 0.5f, 1e-5f);
    EXPECT_NEAR(arm.WorldRotation(), 90.0f, 1e-4f);
    // the arm points up, so the hand one unit along it sits at y = 2, and its
    // doubled x scale stretches along the arm's direction
    EXPECT_NEAR(hand.worldX, 0.5f, 1e-5f);
    EXPECT_NEAR(hand.worldY, 2.0f, 1e-5f);
    // One unit along the hand's x axis becomes two through its scale, pointing up: from (0.5, 2)
    // to (0.5, 4).
    const glm::vec2 tip = hand.LocalToSkeleton({1.0f, 0.0f});
    EXPECT_NEAR(tip.x, 0.5f, 1e-5f);
    EXPECT_NEAR(tip.y, 4.0f, 1e-5f);

    sk.FindBone("body")->rotation = -90.0f;  // lay the body down: the arm now points right
    // World values are stale until this call. Turning the body by -90 swings the arm's offset
    // (0.5, 0) to (0, -0.5), so the arm sits at (0, 0.5). Its own 90 cancels out, and the hand
    // lies one unit to the right, at (1, 0.5).
    sk.UpdateWorldTransform();
    EXPECT_NEAR(sk.FindBone("arm")->worldX, 0.0f, 1e-5f);
    EXPECT_NEAR(sk.FindBone("arm")->worldY, 0.5f, 1e-5f);
    EXPECT_NEAR(sk.FindBone("hand")->worldX, 1.0f, 1e-5f);
    EXPECT_NEAR(sk.FindBone("hand")->WorldRotation(), 0.0f, 1e-4f);
}

TEST(Skeleton, SkinsSwapAttachmentsByNameAndFallBackToDefault) {
    Skeleton sk(test::LoadRig());
    const VectorAttachment* greyBox = sk.FindSlot("body")->attachment;
    const VectorAttachment* stick = sk.FindSlot("arm")->attachment;
    ASSERT_NE(greyBox, nullptr);
    EXPECT_NEAR(greyBox->mesh.colors[0].r, 128.0f / 255.0f, 1e-4f);

    // The slot shows the new box straight after SetSkin, with no reset in between: "red" has an
    // attachment under the same slot and name.
    EXPECT_TRUE(sk.SetSkin("red"));
    const VectorAttachment* redBox = sk.FindSlot("body")->attachment;
    ASSERT_NE(redBox, nullptr);
    EXPECT_NE(redBox, greyBox);
    EXPECT_FLOAT_EQ(redBox->mesh.colors[0].r, 1.0f);
    EXPECT_FLOAT_EQ(redBox->mesh.colors[0].g, 0.0f);
    EXPECT_EQ(sk.FindSlot("arm")->attachment, stick);  // not in "red": the default one stays

    // An unknown skin is refused and the current one stays in place.
    EXPECT_FALSE(sk.SetSkin("blue"));
    EXPECT_EQ(sk.skin()->name, "red");
}

TEST(Skeleton, SetupPoseRestoresBonesSlotsAndCodeSetAttachments) {
    Skeleton sk(test::LoadRig());
    const VectorAttachment* dot = sk.FindSlot("hand")->attachment;
    EXPECT_TRUE(sk.SetAttachment("hand", "fist"));
    // Both refusals, an unknown attachment and an unknown slot, must leave "fist" where it is.
    EXPECT_FALSE(sk.SetAttachment("hand", "glove"));
    EXPECT_FALSE(sk.SetAttachment("tail", "fist"));
    EXPECT_EQ(sk.FindSlot("hand")->attachment->name, "fist");
    sk.ResetSlotsToBase();  // what every animated frame does first: code's choice survives
    EXPECT_EQ(sk.FindSlot("hand")->attachment->name, "fist");

    sk.FindBone("arm")->rotation = 10.0f;
    sk.FindBone("hand")->scaleY = 3.0f;
    sk.FindSlot("hand")->color = Color::Black();
    // Unlike ResetSlotsToBase, this also drops the attachment chosen by code, so "dot" returns
    // along with the bone values and the slot colour.
    sk.SetToSetupPose();
    EXPECT_FLOAT_EQ(sk.FindBone("arm")->rotation, 90.0f);
    EXPECT_FLOAT_EQ(sk.FindBone("hand")->scaleY, 1.0f);
    EXPECT_EQ(sk.FindSlot("hand")->attachment, dot);
    EXPECT_FLOAT_EQ(sk.FindSlot("hand")->color.a, 128.0f / 255.0f);
}

TEST(Skeleton, MeshIsInDrawOrderWithTintAndSlotColour) {
    Skeleton sk(test::LoadRig());
    sk.color = Color(1.0f, 1.0f, 1.0f, 0.5f);
    std::vector<Vertex2D> out = {Vertex2D{}};  // appended to, never cleared
    glm::mat4 toWorld(1.0f);
    // glm stores matrices by column, so column 3 is the translation: everything moves 10 to the
    // right.
    toWorld[3] = glm::vec4(10.0f, 0.0f, 0.0f, 1.0f);
    sk.AppendMesh(out, toWorld);
    ASSERT_EQ(out.size(), 1 + sk.MeshVertexCount());
    ASSERT_EQ((out.size() - 1) % 3, 0u);

    // The output holds one vertex per index, not per mesh vertex, so index counts give each slot's
    // share.
    const size_t bodyCount = sk.FindSlot("body")->attachment->mesh.indices.size();
    const size_t armCount = sk.FindSlot("arm")->attachment->mesh.indices.size();
    // body first: grey box around (10, 1) at half alpha
    for (size_t i = 1; i <= bodyCount; ++i) {
        EXPECT_NEAR(out[i].position.x, 10.0f, 0.5f + 1e-4f);
        EXPECT_NEAR(out[i].position.y, 1.0f, 0.5f + 1e-4f);
        EXPECT_FLOAT_EQ(out[i].color.a, 0.5f);
    }
    // hand last: its slot's half-transparent red times the tint
    const Vertex2D& h = out.back();
    EXPECT_FLOAT_EQ(h.color.g, 0.0f);
    // The tint's 0.5 times the slot's 128/255 gives about 0.25; green is 0 because the slot's red
    // multiplies the white fill.
    EXPECT_NEAR(h.color.a, 0.5f * 128.0f / 255.0f, 1e-5f);
    // The hand bone is at (0.5, 2), moved to (10.5, 2). The margin of 0.25 leaves room for the
    // dot's radius of 0.1, doubled along the arm.
    EXPECT_NEAR(h.position.x, 10.5f, 0.25f);
    EXPECT_NEAR(h.position.y, 2.0f, 0.25f);
    EXPECT_EQ(out.size(), 1 + bodyCount + armCount + sk.FindSlot("hand")->attachment->mesh.indices.size());

    sk.color.a = 0.0f;  // fully faded skeletons add nothing
    const size_t before = out.size();
    sk.AppendMesh(out, toWorld);
    EXPECT_EQ(out.size(), before);
}

}  // namespace
}  // namespace gb
