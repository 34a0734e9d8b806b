/*
 * Checks the enemy and effect skeletons on disk against the index that describes them. Each test
 * reads the index afresh, loads the rigs it names and looks up the bones, skins, animations and
 * events it promises. PlayOnce steps an animation at 60 frames a second and collects its events
 * and completions, which are then held against the index and, for bosses, against kExpected. A
 * renamed or retimed animation therefore has to change in the rig and in the index together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationState.h"
#include "platform/animation/Skeleton.h"

namespace gb {
namespace {

// Ends in a slash because the index's file entries are appended to it directly.
const std::string kDir = std::string(GB_ASSETS_DIR) + "/skeletons/";

// An index that cannot be opened gives empty text, on which parse throws, so the test fails here
// and not on a missing entry later.
nlohmann::json LoadIndex() {
    std::ifstream in(kDir + "enemies/enemies_index.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

struct Played {
    std::vector<std::string> events;
    int completes = 0;
};

// Plays one animation once, frame by frame, the way an enemy would.
Played PlayOnce(const std::shared_ptr<const SkeletonData>& data, const std::string& animation) {
    Played out;
    Skeleton skeleton(data);
    AnimationState state(data);
    state.AddEventListener([&](TrackEntry&, const AnimationEvent& e) { out.events.push_back(e.name()); });
    state.AddCompleteListener([&](TrackEntry&) { ++out.completes; });
    // An unknown animation returns no events and zero completes, so callers that expect one
    // complete fail on it.
    if (!state.SetAnimation(0, animation, false)) return out;
    const float duration = data->AnimationDuration(animation);
    // Runs at least 0.05 s past the end so that rounding in the summed steps cannot lose the last
    // event or the complete. A duration of 0.49 s gives 33 updates, or 0.55 s.
    for (float t = 0.0f; t < duration + 0.05f; t += 1.0f / 60.0f) {
        state.Update(1.0f / 60.0f);
        // Nobody reads the pose; applying it takes the posing code through the whole animation as
        // well.
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    return out;
}

// Index of `name` in `events`, or -1.
int Find(const std::vector<std::string>& events, const std::string& name) {
    // The first match wins, so an event that fires twice is placed at its earliest index.
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i] == name) return static_cast<int>(i);
    return -1;
}

// Which events each boss expects in which of its animations, in the order
// they must fire: pairs of (animation field, event fields).
const std::map<std::string, std::vector<std::pair<std::string, std::vector<std::string>>>> kExpected = {
    {"Boss1", {{"aniAtt", {"eventAtt1", "eventAtt2"}}, {"aniSkill1", {"eventAtt1", "eventAtt2"}}}},
    {"Boss2", {{"aniAtt", {"eventAtt1", "eventAtt2"}}, {"aniSkill1", {"eventAtt1", "eventAtt2"}}}},
    {"Boss3", {{"aniAtt", {"eventAtt1"}}, {"aniSkill1", {"eventAtt1"}}, {"aniSkill2", {"eventAtt1"}}}},
    {"Boss4", {{"aniAtt", {"eventAtt1"}}, {"aniSkill1", {"eventAtt1"}}}},
};

TEST(EnemySkeletons, IndexCoversEveryTypeWithLoadableDistinctRigs) {
    const nlohmann::json index = LoadIndex();
    ASSERT_EQ(index["types"].size(), 24u);
    std::set<int> values;
    std::set<size_t> silhouettes;
    for (const auto& [type, entry] : index["types"].items()) {
        values.insert(entry["enemyType"].get<int>());
        // An ordinary enemy's kind and names are its tuning's alone.
        const bool boss = type.rfind("boss", 0) == 0;
        EXPECT_EQ(entry.contains("kind"), boss) << type;
        if (boss) {
            // Guards the event test, where kExpected.at throws on a kind that has no row.
            ASSERT_TRUE(kExpected.count(entry["kind"].get<std::string>())) << type << " " << entry["kind"];
        }
        auto data = SkeletonData::LoadFile(kDir + entry["file"].get<std::string>());
        for (const auto& bone : entry["bones"]) EXPECT_GE(data->FindBoneIndex(bone), 0) << type << " " << bone;
        // every spawn point and anchor the templates are told to use is a bone
        for (const char* field : {"posShowLostHp", "posGun", "posCallSkill", "posHeal", "posSkill2", "hitBoxBone"}) {
            // These fields are optional: one that is absent is skipped, one that is present must
            // name a real bone.
            if (entry.contains(field)) {
                EXPECT_GE(data->FindBoneIndex(entry[field]), 0) << type << " " << field;
            }
        }
        for (const char* field : {"bullet", "effectSkill", "explode"}) {
            if (entry.contains(field)) {
                EXPECT_TRUE(index["effects"].contains(entry[field])) << type << " " << field;
            }
        }
        if (entry.contains("bulletSkin")) {
            // An entry with a bulletSkin must also have a bullet, since operator[] on a const json
            // needs an existing key. The skin is looked up in the bullet's rig, not in the
            // enemy's.
            auto bullet = SkeletonData::LoadFile(kDir + index["effects"][entry["bullet"].get<std::string>()]["file"]
                                                            .get<std::string>());
            EXPECT_NE(bullet->FindSkin(entry["bulletSkin"]), nullptr) << type;
        }
        // no two rigs are the same drawing under another name
        Skeleton skeleton(data);
        // Places the bones in their setup pose before the mesh is built; no animation is involved.
        skeleton.UpdateWorldTransform();
        std::vector<Vertex2D> mesh;
        skeleton.AppendMesh(mesh, glm::mat4(1.0f));
        EXPECT_GT(mesh.size(), 200u) << type;
        // The hash starts from the vertex count and folds in each x in rounded thousandths, so
        // 0.1234 adds 123. Only x is used, so two rigs that differ just in height or colour count
        // as the same drawing.
        size_t hash = mesh.size();
        for (const Vertex2D& v : mesh) hash = hash * 31 + static_cast<size_t>(std::lround(v.position.x * 1000.0f));
        EXPECT_TRUE(silhouettes.insert(hash).second) << type;
    }
    // 24 distinct integers with a lowest of 1 and a highest of 24 leave no gap, so the types are
    // exactly 1 to 24.
    EXPECT_EQ(values.size(), 24u);
    EXPECT_EQ(*values.begin(), 1);
    EXPECT_EQ(*values.rbegin(), 24);
}

TEST(EnemySkeletons, EveryNamedEventFiresInOrderAndOneShotsEnd) {
    const nlohmann::json index = LoadIndex();
    for (const auto& [type, entry] : index["types"].items()) {
        auto data = SkeletonData::LoadFile(kDir + entry["file"].get<std::string>());
        // Every animation a template may play ends once, after a sensible time.
        for (const auto& [animation, length] : entry["durations"].items()) {
            ASSERT_NE(data->FindAnimation(animation), nullptr) << type << " " << animation;
            // The index repeats each length to within a millisecond, so retiming an animation
            // means updating its entry too.
            EXPECT_NEAR(data->AnimationDuration(animation), length.get<float>(), 1e-3f) << type << " " << animation;
            EXPECT_EQ(PlayOnce(data, animation).completes, 1) << type << " " << animation;
        }
        // What an ordinary enemy's kind asks of its rig is checked when its
        // template loads; a boss's names are the index's.
        if (!entry.contains("kind")) continue;
        for (const char* field : {"aniRun", "aniWalk", "aniNormal", "aniAtt", "aniDie"})
            ASSERT_NE(data->FindAnimation(entry[field]), nullptr) << type << " " << field;
        for (const auto& [animField, eventFields] : kExpected.at(entry["kind"])) {
            // The lookup has two steps: kExpected gives a field such as aniAtt, and the entry's
            // value for that field is the animation's name in the rig.
            const std::string animation = entry[animField];
            const Played played = PlayOnce(data, animation);
            EXPECT_EQ(played.completes, 1) << type << " " << animation;
            const float duration = data->AnimationDuration(animation);
            EXPECT_GT(duration, 0.3f) << type << " " << animation;
            EXPECT_LT(duration, 2.0f) << type << " " << animation;
            // Starting at -1 lets the first event sit at index 0. Events found at 2 and 5 pass as
            // 2 > -1 and 5 > 2, while two fields naming the same event fail because the index does
            // not grow.
            int previous = -1;
            for (const std::string& eventField : eventFields) {
                // A field missing from the entry reads as an empty name and is skipped, but a name
                // that is given must fire.
                const std::string name = entry.value(eventField, std::string());
                if (name.empty()) continue;  // an optional second shot
                const int at = Find(played.events, name);
                EXPECT_GE(at, 0) << type << " " << animation << " lacks " << name;
                // the hit box opens before it closes, the leap starts before it ends
                EXPECT_GT(at, previous) << type << " " << animation << " " << name;
                previous = at;
            }
        }
        const Played death = PlayOnce(data, entry["aniDie"]);
        EXPECT_EQ(death.completes, 1) << type;
        EXPECT_LE(data->AnimationDuration(entry["aniDie"]), 1.6f) << type;
    }
}

TEST(EnemySkeletons, LoopsRepeatWithoutAJump) {
    const nlohmann::json index = LoadIndex();
    for (const auto& [type, entry] : index["types"].items()) {
        auto data = SkeletonData::LoadFile(kDir + entry["file"].get<std::string>());
        // a hopping bomber's run is one hop, played once per hop, and not a loop
        std::vector<std::string> loops;
        if (entry.contains("loops"))
            loops = entry["loops"].get<std::vector<std::string>>();
        else
            for (const char* field : {"aniNormal", "aniWalk", "aniRun"}) loops.push_back(entry[field]);
        for (const std::string& name : loops) {
            Skeleton sk(data);
            AnimationState state(data);
            state.SetAnimation(0, name, true);
            // The two samples lie 0.1 ms inside either end of the loop. For a length of 1 s they
            // are at 0.0001 and 0.9999, so the second has not wrapped round to the start.
            state.Update(0.0001f);
            state.Apply(sk);
            sk.UpdateWorldTransform();
            // A copy is needed because the next Apply moves the skeleton's own bones.
            std::vector<Bone> first = sk.bones();
            state.Update(data->AnimationDuration(name) - 0.0002f);
            state.Apply(sk);
            sk.UpdateWorldTransform();
            for (size_t i = 0; i < first.size(); ++i) {
                // World positions include the parents' transforms, so a jump in a parent's
                // rotation shows in its children. A bone without children could still turn at the
                // seam unnoticed, as rotation itself is not compared.
                EXPECT_NEAR(first[i].worldX, sk.bones()[i].worldX, 3e-3f) << type << " " << name << " " << first[i].data->name;
                EXPECT_NEAR(first[i].worldY, sk.bones()[i].worldY, 3e-3f) << type << " " << name << " " << first[i].data->name;
            }
        }
    }
}

TEST(EnemySkeletons, EffectsPlayTheirEventsAndShortOnesEndQuickly) {
    const nlohmann::json index = LoadIndex();
    ASSERT_GE(index["effects"].size(), 10u);
    for (const auto& [name, effect] : index["effects"].items()) {
        auto data = SkeletonData::LoadFile(kDir + effect["file"].get<std::string>());
        const std::string animation = effect["nameAni"];
        ASSERT_NE(data->FindAnimation(animation), nullptr) << name;
        const Played played = PlayOnce(data, animation);
        EXPECT_EQ(played.completes, 1) << name;
        // Only presence is checked for effects; the order of their events is left open.
        for (const auto& event : effect["events"]) EXPECT_GE(Find(played.events, event), 0) << name << " " << event;
        for (const auto& skin : effect["skins"]) EXPECT_NE(data->FindSkin(skin), nullptr) << name << " " << skin;
    }
    // blood and the hit flash are over before the next hit lands
    auto blood = SkeletonData::LoadFile(kDir + "enemies/blood.json");
    EXPECT_LE(blood->AnimationDuration("splash"), 0.5f);
    auto flash = SkeletonData::LoadFile(kDir + "enemies/hitflash.json");
    EXPECT_LE(flash->AnimationDuration("flash"), 0.3f);
    // the first slam wave opens all three of the effect's hit boxes, then closes them
    const auto& slam = index["types"]["boss1"]["effectEvents"];
    auto boss1Skill = SkeletonData::LoadFile(kDir + "enemies/boss1_skill.json");
    const Played wave = PlayOnce(boss1Skill, "shockwave");
    for (const auto& hit : slam["eventStart"]) {
        EXPECT_GE(Find(wave.events, hit), 0) << hit;
        // If the closing event never fires, Find gives -1 and no index is below that, so this
        // check fails as well.
        EXPECT_LT(Find(wave.events, hit), Find(wave.events, slam["eventEnd"])) << hit;
    }
}

}  // namespace
}  // namespace gb
