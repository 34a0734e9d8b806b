/*
 * Checks the hero rigs and their effects against the hero index by running them through the
 * animation runtime. Names come from the index: a test looks up a field, loads the rig it points
 * to, and plays or poses the animation found there. Event checks step an AnimationState alone and
 * compare event times, while ground and loop checks pose a skeleton at a chosen time and look at
 * its mesh or bones. The helpers build a new state on each call, so one sample can't influence the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/animation/Skeleton.h"

namespace gb {
namespace {

// Skeleton paths in the index are relative to this folder, and the trailing slash is part of the
// join.
const std::string kDir = std::string(GB_ASSETS_DIR) + "/skeletons/";

nlohmann::json Index() {
    std::ifstream in(kDir + "heroes_index.json");
    // Parsing a stream that failed to open throws, so a missing index can't pass for an empty one.
    return nlohmann::json::parse(in);
}

std::shared_ptr<const SkeletonData> Load(const std::string& file) { return SkeletonData::LoadFile(kDir + file); }

// Stores the time of each event as well as its name, because these tests judge gaps and wind-ups,
// not just order.
struct Fired {
    std::vector<std::pair<std::string, float>> events;
    int completes = 0;
    float Time(const std::string& name) const {
        // Returns the earliest firing when an event repeats.
        for (const auto& [n, t] : events)
            if (n == name) return t;
        // Real event times are never negative here, so -1 marks an event that did not fire and
        // fails the checks for a time of at least 0.
        return -1.0f;
    }
};

// Plays one pass of an animation through the runtime, as the game would.
Fired Play(const std::shared_ptr<const SkeletonData>& data, const std::string& animation) {
    Fired f;
    AnimationState state(data);
    // The time kept is the event's own, not the loop's t, so it isn't rounded to the frame in
    // which the event was reported.
    state.AddEventListener([&](TrackEntry&, const AnimationEvent& e) { f.events.emplace_back(e.name(), e.time); });
    state.AddCompleteListener([&](TrackEntry&) { ++f.completes; });
    // ASSERT macros can't be used in a function that returns a value, so this reports the failure
    // and carries on. The call inside it is the one that starts the animation, so it can't be
    // dropped as a mere check.
    EXPECT_NE(state.SetAnimation(0, animation, false), nullptr) << animation;
    const float duration = data->AnimationDuration(animation);
    // Update alone drives the listeners, so no skeleton is posed. The extra 0.05 s, three frames,
    // lets the end be crossed and the completion arrive.
    for (float t = 0.0f; t < duration + 0.05f; t += 1.0f / 60.0f) state.Update(1.0f / 60.0f);
    return f;
}

// Poses a new skeleton with a single update from time 0. The bones are returned by value because
// the skeleton is gone once the function returns.
std::vector<Bone> PoseAt(const std::shared_ptr<const SkeletonData>& data, const std::string& animation, float time) {
    Skeleton sk(data);
    AnimationState state(data);
    state.SetAnimation(0, animation, true);
    state.Update(time);
    state.Apply(sk);
    sk.UpdateWorldTransform();
    return sk.bones();
}

float LowestPoint(const std::shared_ptr<const SkeletonData>& data, const std::string& animation, float time) {
    Skeleton sk(data);
    AnimationState state(data);
    // Looping lets a fixed sample time exceed the animation's length: 0.6 s into a 0.5 s walk
    // shows the pose at 0.1 s.
    state.SetAnimation(0, animation, true);
    state.Update(time);
    state.Apply(sk);
    sk.UpdateWorldTransform();
    std::vector<Vertex2D> mesh;
    sk.AppendMesh(mesh, glm::mat4(1.0f));
    // The start value is far above any rig, so a skeleton that draws nothing returns 1e9 and fails
    // the floating check. Vertices count whatever their alpha.
    float low = 1e9f;
    for (const Vertex2D& v : mesh) low = std::min(low, v.position.y);
    return low;
}

// Every hero skeleton has the animations, spawn points and events its template
// names, each animation plays once to completion in a sensible time, and the
// figure stands on the ground rather than floating or sinking.
TEST(HeroSkeletons, HeroesHaveEveryNamedAnimationSpawnPointAndEvent) {
    const nlohmann::json index = Index();
    // An exact count keeps the loop below from passing on an empty or shortened list.
    ASSERT_EQ(index["heroes"].size(), 5u);
    for (const auto& [hero, h] : index["heroes"].items()) {
        auto data = Load(h["skeleton"].get<std::string>());
        ASSERT_NE(data, nullptr) << hero;
        std::vector<std::string> animations;
        for (const char* field : {"aniNormal", "aniMove", "atk1", "atk2", "atk3", "aniDie", "aniStart"})
            animations.push_back(h[field].get<std::string>());
        // The event test below indexes skills by number, from S1 to S4, so all four have to be
        // there.
        ASSERT_EQ(h["aniSkill"].size(), 4u) << hero;
        // One skill may use several animations, and each of them joins the list that is checked.
        for (const auto& skill : h["aniSkill"])
            for (const auto& name : skill["nameSkill"]) animations.push_back(name.get<std::string>());
        for (const std::string& name : animations) {
            // This has to be an assert, because the key check further down dereferences the same
            // lookup.
            ASSERT_NE(data->FindAnimation(name), nullptr) << hero << " " << name;
            const float duration = data->AnimationDuration(name);
            EXPECT_GT(duration, 0.2f) << hero << " " << name;
            EXPECT_LT(duration, 2.0f) << hero << " " << name;
            EXPECT_EQ(Play(data, name).completes, 1) << hero << " " << name;
            // several keys per moving limb, so nothing pops between two keys
            for (const BoneTimeline& tl : data->FindAnimation(name)->boneTimelines)
                EXPECT_GE(tl.keys.size(), 3u) << hero << " " << name << " " << data->bones[size_t(tl.bone)].name;
        }
        for (const auto& bone : h["posCallEffectSkill"])
            EXPECT_GE(data->FindBoneIndex(bone.get<std::string>()), 0) << hero << " " << bone;
        for (const std::string& name : {h["aniNormal"].get<std::string>(), h["aniMove"].get<std::string>()}) {
            // Four moments are sampled, so a foot that slips in mid-stride is noticed as well as a
            // bad first pose.
            for (float t : {0.0f, 0.2f, 0.4f, 0.6f}) {
                const float low = LowestPoint(data, name, t);
                // The ground is y = 0. A lowest point at -0.02 passes, -0.1 counts as sinking and
                // 0.1 as floating.
                EXPECT_GT(low, -0.07f) << hero << " " << name << " sinks at " << t;
                EXPECT_LT(low, 0.08f) << hero << " " << name << " floats at " << t;
            }
        }
    }
}

// The moments the hero classes react to: the combo hits open before their
// chain point, melee boxes close after opening, skills spawn at their named
// events in a usable order.
TEST(HeroSkeletons, EventsFireInTheOrderTheHeroClassesExpect) {
    const nlohmann::json index = Index();
    struct Order {
        std::string hero, animation;  // animation: field name or "S<k>.<j>"
        std::vector<std::string> events;  // must fire, in this order
    };
    // A skill code counts skills from 1 and animations within a skill from 0, so "S2.1" is the
    // second skill's second animation.
    const std::vector<Order> orders = {
        {"Tempest", "atk1", {"eventStart", "eventCall", "eventEnd"}},
        {"Tempest", "atk2", {"eventStart", "eventCall", "eventEnd"}},
        {"Tempest", "atk3", {"eventStart", "eventCall", "eventEnd"}},
        {"Tempest", "S1.0", {"eventStart"}},
        {"Tempest", "S2.1", {"eventStart"}},
        {"Tempest", "S3.0", {"eventStart"}},
        {"Tempest", "S4.0", {"eventStart", "eventCallSkill4"}},
        {"Titan", "atk1", {"eventStart", "eventCall", "eventEnd"}},
        {"Titan", "atk2", {"eventStart", "eventCall", "eventEnd"}},
        {"Titan", "atk3", {"eventMoveUp", "eventStart", "eventCall", "eventEnd"}},
        {"Titan", "S1.0", {"eventStart", "eventEnd"}},
        {"Titan", "S2.0", {"eventStart", "eventEnd", "eventMoveBack"}},
        {"Titan", "S3.0", {"eventMoveUp", "eventStart", "eventSlow", "eventEnd"}},
        {"Titan", "S4.0", {"eventStart", "eventCall"}},
        {"Archer", "atk1", {"eventStart", "eventCall"}},
        {"Archer", "atk2", {"eventStart", "eventCall"}},
        {"Archer", "atk3", {"eventStart", "eventSlow", "eventCall"}},
        {"Archer", "S1.0", {"eventStart"}},
        {"Archer", "S2.0", {"eventStart"}},
        {"Archer", "S3.0", {"eventStart"}},
        {"Archer", "S4.0", {"eventStart"}},
        {"Blaster", "atk1", {"eventStart", "eventCall"}},
        {"Blaster", "atk2", {"eventStart", "eventCall"}},
        {"Blaster", "atk3", {"eventStart", "eventCall"}},
        {"Blaster", "S1.0", {"eventStart", "eventEnd"}},
        {"Blaster", "S2.0", {"eventStartRotate", "eventEndRotate"}},
        {"Blaster", "S3.0", {"eventStart"}},
        {"Blaster", "S4.0", {"eventStart", "eventCall"}},
        {"Vanguard", "atk1", {"eventStart", "eventCall", "eventEnd"}},
        {"Vanguard", "atk2", {"eventStart", "eventCall", "eventEnd"}},
        {"Vanguard", "atk3", {"eventStart", "eventCall", "eventEnd"}},
        {"Vanguard", "S1.0", {"eventStart", "eventEnd"}},
        {"Vanguard", "S2.0", {"eventStart"}},
        {"Vanguard", "S3.0", {"eventStart"}},
        {"Vanguard", "S4.0", {"eventStart", "eventCall"}},
    };
    for (const Order& o : orders) {
        const auto& h = index["heroes"][o.hero];
        auto data = Load(h["skeleton"].get<std::string>());
        std::string name = o.animation;
        // The field names used here start with a small letter, so a capital S marks a skill code.
        // "S2.1" gives '2' - '1' = 1 and '1' - '0' = 1. Both numbers must be single digits.
        if (name[0] == 'S')
            name = h["aniSkill"][size_t(name[1] - '1')]["nameSkill"][size_t(name[3] - '0')].get<std::string>();
        else
            name = h[name].get<std::string>();
        const Fired f = Play(data, name);
        // Starts below any real time, so an event at 0 is accepted as the first.
        float last = -1.0f;
        for (const std::string& field : o.events) {
            // the index maps each template field to the event name in the file
            const std::string event = h.contains(field) ? h[field].get<std::string>() : field;
            const float t = f.Time(event);
            EXPECT_GE(t, 0.0f) << o.hero << " " << name << " never fires " << event;
            // Equal times pass, so two events may share a moment.
            EXPECT_GE(t, last) << o.hero << " " << name << ": " << event << " out of order";
            // Taking the maximum keeps a missing event from lowering the bar. With times 0.2, -1
            // and 0.3, last stays 0.2 after the gap and the third event is still compared with it.
            last = std::max(last, t);
        }
        // a hit or shot needs its wind-up on screen, and a chain point must leave
        // time to press again
        const float start = f.Time(h["eventStart"].get<std::string>());
        // An animation without the start event gives -1 and skips these checks, as the start event
        // isn't expected in each row of the table.
        if (start >= 0.0f) {
            // 0.08 s is about five frames at 60 per second.
            EXPECT_GE(start, 0.08f) << o.hero << " " << name;
            EXPECT_LT(start, data->AnimationDuration(name)) << o.hero << " " << name;
        }
    }
    // the beams turn for 0.4 s between the rotate events
    const auto& blaster = index["heroes"]["Blaster"];
    const Fired beams = Play(Load(blaster["skeleton"].get<std::string>()),
                             blaster["aniSkill"][1]["nameSkill"][0].get<std::string>());
    // If neither event fires, the difference is -1 - -1 = 0 and the check fails. Firing at 0.2 and
    // 0.7 gives 0.5 and passes.
    EXPECT_GE(beams.Time("eventEndRotate") - beams.Time("eventStartRotate"), 0.4f);
}

// Effects load, play briefly, fire the event that arms their collider, and
// loops join up so a looping effect never jumps.
TEST(HeroSkeletons, EffectsPlayShortAndLoopCleanly) {
    const nlohmann::json index = Index();
    ASSERT_GE(index["effects"].size(), 20u);
    for (const auto& [stem, e] : index["effects"].items()) {
        auto data = Load(e["skeleton"].get<std::string>());
        ASSERT_NE(data, nullptr) << stem;
        const std::string ani = e["nameAni"].get<std::string>();
        ASSERT_NE(data->FindAnimation(ani), nullptr) << stem;
        const float duration = data->AnimationDuration(ani);
        EXPECT_GT(duration, 0.1f) << stem;
        EXPECT_LE(duration, 1.5f) << stem;
        const Fired f = Play(data, ani);
        EXPECT_EQ(f.completes, 1) << stem;
        // Effects without this field have no collider moment to check.
        if (e.contains("eventCall")) {
            const float t = f.Time(e["eventCall"].get<std::string>());
            EXPECT_GE(t, 0.0f) << stem << " never arms its collider";
            // The event must fall in the first half: a 0.8 s effect has to fire it before 0.4 s.
            EXPECT_LT(t, duration * 0.5f) << stem << " arms its collider too late to hit";
        }
        if (e.value("isLoop", false)) {
            const std::vector<Bone> first = PoseAt(data, ani, 0.0001f);
            // Stopping just short of the end matters, since the full duration would wrap to the
            // start and the comparison would prove nothing.
            const std::vector<Bone> last = PoseAt(data, ani, duration - 0.0001f);
            for (size_t i = 0; i < first.size(); ++i) {
                // The small tolerance allows for the motion that still takes place in the 0.0002 s
                // across the seam.
                EXPECT_NEAR(first[i].worldX, last[i].worldX, 3e-3f) << stem << " " << first[i].data->name;
                EXPECT_NEAR(first[i].worldY, last[i].worldY, 3e-3f) << stem << " " << first[i].data->name;
            }
        }
    }
    // hero looping animations (idle, walk, the storm spin) join up too
    for (const auto& [hero, h] : index["heroes"].items()) {
        auto data = Load(h["skeleton"].get<std::string>());
        for (const char* field : {"aniNormal", "aniMove"}) {
            const std::string name = h[field].get<std::string>();
            const std::vector<Bone> first = PoseAt(data, name, 0.0001f);
            // The same seam test as for effects, here on bone heights: with a 0.8 s walk the poses
            // at 0.0001 and 0.7999 must match.
            const std::vector<Bone> last = PoseAt(data, name, data->AnimationDuration(name) - 0.0001f);
            for (size_t i = 0; i < first.size(); ++i)
                EXPECT_NEAR(first[i].worldY, last[i].worldY, 3e-3f) << hero << " " << name << " "
                                                                     << first[i].data->name;
        }
    }
}

}  // namespace
}  // namespace gb
