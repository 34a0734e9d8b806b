// The animation runtime remembers where each timeline's key search ended and
// each bone's sine and cosine. These tests pose every skeleton of the game
// through those caches and from scratch, and want the same bits: a cache that
// went stale after a seek backwards, a loop wrapping, a replaced track or a
// mix would show up as a different pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/animation/Skeleton.h"

namespace gb {
namespace {

// A fixed step, so the test's own track model and the AnimationState advance by exactly the same
// float each frame.
constexpr float kFrame = 1.0f / 60.0f;

// The file name is kept next to the data so that a failure can say which rig it came from.
struct Loaded {
    std::string file;
    std::shared_ptr<const SkeletonData> data;
};

std::vector<Loaded> AllSkeletons() {
    std::vector<Loaded> out;
    const std::filesystem::path dir = std::filesystem::path(GB_ASSETS_DIR) / "skeletons";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Index files share the .json extension but describe rigs instead of being rigs, so they
        // are left out by their name ending.
        if (entry.path().extension() != ".json" || name.ends_with("_index.json")) continue;
        // A file that doesn't load is passed over; the count asserted in the first test guards
        // against too few being left.
        if (auto data = SkeletonData::LoadFile(entry.path().string())) out.push_back({name, std::move(data)});
    }
    // Directory iteration has no set order, so sorting makes the first reported failure the same
    // on every machine.
    std::sort(out.begin(), out.end(), [](const Loaded& a, const Loaded& b) { return a.file < b.file; });
    return out;
}

// Compares the stored bytes because == would be too lenient and too strict: it calls 0 and -0
// equal, and a NaN unequal to itself.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Empty when both skeletons are posed alike to the bit, else the first difference.
std::string PoseDifference(const Skeleton& got, const Skeleton& want) {
    // Both skeletons must be built from the same data, since the loop uses the first one's count
    // to index the second.
    for (size_t i = 0; i < got.bones().size(); ++i) {
        const Bone& g = got.bones()[i];
        const Bone& w = want.bones()[i];
        // The position in this list is the number shown in a failure: 2 is rotation, 5 to 8 are
        // the matrix and 9 is worldX. Both lists must keep the same order.
        const float gv[] = {g.x, g.y, g.rotation, g.scaleX, g.scaleY, g.a, g.b, g.c, g.d, g.worldX, g.worldY};
        const float wv[] = {w.x, w.y, w.rotation, w.scaleX, w.scaleY, w.a, w.b, w.c, w.d, w.worldX, w.worldY};
        for (size_t k = 0; k < std::size(gv); ++k)
            if (!SameBits(gv[k], wv[k]))
                return "bone " + g.data->name + " value " + std::to_string(k) + ": " + std::to_string(gv[k]) +
                       " vs " + std::to_string(wv[k]);
    }
    for (size_t i = 0; i < got.slots().size(); ++i) {
        const Slot& g = got.slots()[i];
        const Slot& w = want.slots()[i];
        // Attachments are compared by identity, not content, which works because both skeletons
        // draw on the same loaded data.
        if (g.attachment != w.attachment) return "slot " + g.data->name + " attachment";
        if (!SameBits(g.color.r, w.color.r) || !SameBits(g.color.g, w.color.g) || !SameBits(g.color.b, w.color.b) ||
            !SameBits(g.color.a, w.color.a))
            return "slot " + g.data->name + " colour";
    }
    return {};
}

TEST(PoseCache, KeyHintsGiveTheFreshPoseWhateverTheOrderOfTimes) {
    const auto skeletons = AllSkeletons();
    ASSERT_GT(skeletons.size(), 20u);
    for (const Loaded& s : skeletons) {
        for (const auto& anim : s.data->animations) {
            const float d = anim->duration;
            // forward frames wrapping round a loop twice, then seeks back,
            // jumps past both ends, and every key's own moment
            std::vector<float> times;
            // With d = 0.5 the times run to just under 1.1 and wrap at 0.5 and 1.0. A zero
            // duration is handled apart, as fmod by 0 gives NaN, which would hide any difference
            // in time.
            for (float t = 0.0f; t < 2.0f * d + 0.1f; t += kFrame) times.push_back(d > 0.0f ? std::fmod(t, d) : 0.0f);
            for (float t : {0.9f * d, 0.1f * d, 0.5f * d, d + 1.0f, 0.0f, 0.75f * d, 0.25f * d}) times.push_back(t);
            // A key's exact time is the border between two segments, where a search that starts
            // from a hint could settle on a different side than a full one.
            for (const BoneTimeline& tl : anim->boneTimelines)
                for (const BoneKey& k : tl.keys) times.push_back(k.time);
            for (const SlotColorTimeline& tl : anim->colorTimelines)
                for (const ColorKey& k : tl.keys) times.push_back(k.time);
            for (const SlotAttachmentTimeline& tl : anim->attachmentTimelines)
                for (const AttachmentKey& k : tl.keys) times.push_back(k.time);

            // A partial weight blends with the pose already there, so both the plain and the
            // mixing path are compared.
            for (float alpha : {1.0f, 0.4f}) {
                // nonsense to start with: hints are only ever a place to look first
                std::vector<uint32_t> hints(anim->TimelineCount(), 1000u);
                Skeleton cached(s.data), fresh(s.data);
                for (float t : times) {
                    // Both start from the setup pose each time. At alpha 0.4 part of the earlier
                    // pose would otherwise remain and a difference would carry on to later times.
                    for (Skeleton* sk : {&cached, &fresh}) {
                        sk->SetBonesToSetupPose();
                        sk->ResetSlotsToBase();
                    }
                    // The two calls differ in the hints alone, so a mismatch can only come from
                    // them.
                    anim->Apply(cached, t, alpha, true, hints.data());
                    anim->Apply(fresh, t, alpha, true);
                    const std::string diff = PoseDifference(cached, fresh);
                    ASSERT_EQ(diff, "") << s.file << " " << anim->name << " at " << t << " alpha " << alpha;
                }
            }
        }
    }
}

TEST(PoseCache, WorldTransformsFollowEveryChangeOfTheLocalPose) {
    auto data = SkeletonData::LoadFile(std::string(GB_ASSETS_DIR) + "/skeletons/hero_titan.json");
    ASSERT_TRUE(data);
    // One skeleton lives through all the steps, so whatever it remembers from an earlier angle is
    // still there for the next.
    Skeleton cached(data);
    // a turn back to an earlier angle, -0 after 0 (their sines differ in
    // sign), and scale or position changes under an unchanged angle
    struct Step {
        float rotation, scaleX, x;
    };
    // The order is the point of this table. Step two changes scale while the angle stays 30, step
    // four goes from 0 to -0, which == would call unchanged, and step five returns to an angle
    // used before.
    const Step steps[] = {{30.0f, 1.0f, 0.0f}, {30.0f, 2.0f, 0.0f}, {0.0f, 2.0f, 0.5f}, {-0.0f, 2.0f, 0.5f},
                          {30.0f, 2.0f, 0.5f}, {30.0f, -1.0f, 0.5f}, {-30.0f, -1.0f, 0.0f}, {30.0f, 1.0f, 0.0f}};
    for (const Step& step : steps) {
        // Changing every second bone leaves the others with their own local values, so a bone may
        // have to follow a changed parent without being touched itself.
        for (size_t i = 0; i < cached.bones().size(); i += 2) {
            Bone& b = cached.bones()[i];
            b.rotation = step.rotation;
            b.scaleX = step.scaleX;
            b.x = step.x;
        }
        cached.UpdateWorldTransform();
        // A new skeleton has no history from earlier steps, which makes it the reference.
        Skeleton fresh(data);
        for (size_t i = 0; i < fresh.bones().size(); ++i) {
            // Just the local values are copied. Copying the world values too would let a stale
            // result agree with itself.
            const Bone& from = cached.bones()[i];
            Bone& to = fresh.bones()[i];
            to.x = from.x;
            to.y = from.y;
            to.rotation = from.rotation;
            to.scaleX = from.scaleX;
            to.scaleY = from.scaleY;
        }
        fresh.UpdateWorldTransform();
        EXPECT_EQ(PoseDifference(cached, fresh), "") << "rotation " << step.rotation << " scaleX " << step.scaleX;
    }
}

// What one track shows, worked out again from the entries' public times.
struct TrackModel {
    // A null mixFrom means no mix is running, and the other mix fields are then not used.
    const Animation* animation = nullptr;
    const Animation* mixFrom = nullptr;
    float mixFromTime = 0.0f, mixDuration = 0.0f, mixTime = 0.0f;
    bool mixFromLoop = false;
};

TEST(PoseCache, AnimationStateMatchesAFreshPoseThroughReplacesLoopsAndMixes) {
    for (const Loaded& s : AllSkeletons()) {
        const auto& anims = s.data->animations;
        if (anims.empty()) continue;
        // Animation numbers are taken modulo this count, so a rig with a single animation still
        // goes through the whole sequence: number 2 becomes 2 % 1 = 0.
        const size_t n = anims.size();
        AnimationState state(s.data);
        Skeleton cached(s.data);
        TrackModel model[2];

        const auto set = [&](int track, size_t anim, bool loop, float mix) {
            TrackModel& m = model[track];
            // The old entry must be read before SetAnimation is called below, because the entry
            // object may be reused for the new animation.
            const TrackEntry* old = state.GetCurrent(track);
            TrackModel next;
            next.animation = anims[anim % n].get();
            // The model is built anew, so replacing a track in mid-mix keeps just the animation
            // that was current as the one to blend from; the one before it is dropped.
            if (old && mix > 0.0f) {
                next.mixFrom = &old->animation();
                next.mixFromTime = old->animationTime();
                next.mixFromLoop = old->loop();
                next.mixDuration = mix;
            }
            m = next;
            ASSERT_NE(state.SetAnimation(track, next.animation, loop, mix), nullptr);
        };
        const auto run = [&](int frames) {
            for (int f = 0; f < frames; ++f) {
                // The state moves first, then the model by the same step, then the pose is taken.
                // Swapping these would put the two a frame apart.
                state.Update(kFrame);
                for (TrackModel& m : model) {
                    if (!m.mixFrom) continue;
                    m.mixTime += kFrame;
                    m.mixFromTime += kFrame;
                    const float fromDuration = m.mixFrom->duration;
                    // A looping outgoing animation keeps wrapping during the mix, while the other
                    // kind holds its last pose. A zero duration goes to the clamp, away from fmod.
                    if (m.mixFromLoop && fromDuration > 0.0f) m.mixFromTime = std::fmod(m.mixFromTime, fromDuration);
                    else m.mixFromTime = std::min(m.mixFromTime, fromDuration);
                    // A 0.25 s mix takes about 15 frames, so the 10-frame run below leaves it
                    // unfinished when the next animation replaces it.
                    if (m.mixTime >= m.mixDuration) m.mixFrom = nullptr;
                }
                state.Apply(cached);
                cached.UpdateWorldTransform();

                // The reference starts from nothing each frame, while the cached skeleton is never
                // reset here. Anything Apply leaves over from the frame before shows as a
                // difference.
                Skeleton fresh(s.data);
                // Tracks are applied in rising order, since a later one is laid over the result of
                // the earlier one.
                for (int track = 0; track < 2; ++track) {
                    const TrackEntry* e = state.GetCurrent(track);
                    if (!e) continue;
                    const TrackModel& m = model[track];
                    const float time = e->animationTime();
                    if (m.mixFrom) {
                        // mixDuration can't be 0 here, because mixFrom is set only for a positive
                        // mix. At 0.1 s into a 0.25 s mix, a is 0.4.
                        const float a = std::clamp(m.mixTime / m.mixDuration, 0.0f, 1.0f);
                        // The outgoing animation goes on at full weight first and the incoming one
                        // is blended over it by a. The calls work on the same pose, so their order
                        // counts. The last argument here turns from true to false once a reaches
                        // 0.5.
                        m.mixFrom->Apply(fresh, m.mixFromTime, 1.0f, a < 0.5f);
                        m.animation->Apply(fresh, time, a, true);
                        m.mixFrom->BlendOutUnkeyed(fresh, *m.animation, a);
                    } else {
                        m.animation->Apply(fresh, time, 1.0f, true);
                    }
                }
                fresh.UpdateWorldTransform();
                const std::string diff = PoseDifference(cached, fresh);
                ASSERT_EQ(diff, "") << s.file << " frame " << f;
            }
        };

        set(0, 0, true, 0.0f);
        run(40);
        set(0, 1, true, 0.25f);
        run(10);
        set(0, 2, false, 0.3f);  // replaced while the mix runs
        run(50);
        set(1, n - 1, true, 0.0f);
        // Both tracks now run together, for 90 frames or 1.5 s.
        run(90);
        set(0, 0, true, 0.0f);  // the track's entry is recycled
        run(30);
        // From here the reference holds track 0 alone, so anything of track 1 still visible in the
        // cached pose fails the comparison.
        state.ClearTrack(1);
        model[1] = TrackModel{};
        run(20);
    }
}

}  // namespace
}  // namespace gb
