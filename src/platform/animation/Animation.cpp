/*
 * Poses a skeleton from keyed timelines: for a given time, the key pair around it is found, the
 * fraction between the two is eased by the first key's curve, and the resulting value is blended
 * into the bones and slots. Blending starts from whatever the skeleton already holds, so the
 * caller decides what lies underneath by what it applied or reset before. During a cross-fade the
 * outgoing animation also pulls values that the incoming one lacks back towards setup. That step
 * reads the incoming animation's masks, so Finish has to run after its timelines are filled and
 * before it is blended into.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Skeleton.h"

namespace gb {

namespace {

constexpr float kPi = 3.14159265358979f;
/// Overshoot of the back eases (the usual 1.70158 gives about 10 %).
constexpr float kBackOvershoot = 1.70158f;

// One coordinate of a cubic bezier whose ends are fixed at 0 and 1, which is why the u³ term is
// missing and t³ has no factor. With p1 = 0, p2 = 1 and t = 0.5 it gives 0.375 + 0.125 = 0.5.
float BezierAt(float t, float p1, float p2) {
    const float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

// Finds the bezier parameter whose x is `x` by bisection (x(t) is monotonic
// for control points with x in [0, 1]) and returns y there.
float SolveBezier(float x, float cx1, float cy1, float cx2, float cy2) {
    float lo = 0.0f, hi = 1.0f, t = x;
    // The bracket halves on each pass, so 24 passes bring it down to about 6e-8, near float
    // precision. The fixed count also ends the search when rounding keeps the tolerance from being
    // met.
    for (int i = 0; i < 24; ++i) {
        const float bx = BezierAt(t, cx1, cx2);
        if (std::fabs(bx - x) < 1e-6f) break;
        if (bx < x) lo = t;
        else hi = t;
        t = 0.5f * (lo + hi);
    }
    return BezierAt(t, cy1, cy2);
}

template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float time, uint32_t* hint) {
    // last key whose time <= `time` (keys non-empty and sorted, time >= keys[0].time)
    if (hint) {
        // Time mostly moves forward by less than a key per frame: the key of
        // the last search or the one after it is usually the answer.
        const size_t n = keys.size();
        const size_t h = *hint;
        // A hint may be stale: past the end after a switch to a shorter timeline, or later than
        // `time` after a loop wrapped. Both fail this test and fall through to the full search.
        if (h < n && keys[h].time <= time) {
            if (h + 1 == n || time < keys[h + 1].time) return h;
            if (h + 2 == n || time < keys[h + 2].time) {
                *hint = static_cast<uint32_t>(h + 1);
                return h + 1;
            }
        }
    }
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // upper_bound gives the first key later than `time`, so the one before it is the answer, and
    // of keys sharing a time the last wins: times 0, 1, 1, 2 searched for 1 give index 2. A `time`
    // before the first key would make this subtraction wrap round.
    const size_t i = static_cast<size_t>(it - keys.begin()) - 1;
    if (hint) *hint = static_cast<uint32_t>(i);
    return i;
}

// Progress from key i to key i+1 at `time`, eased by key i's curve; -1 when
// `time` is outside the keyed range (before the first or after the last key).
template <class Key>
float Progress(const std::vector<Key>& keys, float time, size_t& i, uint32_t* hint) {
    // At or outside the ends, `i` names the nearest end key and -1 tells the caller to use its
    // value alone. A timeline with a single key always ends in one of these two branches, so
    // nobody reads a key after it.
    if (time <= keys.front().time) {
        i = 0;
        return -1.0f;
    }
    if (time >= keys.back().time) {
        i = keys.size() - 1;
        return -1.0f;
    }
    // `time` now lies strictly between the first and last key, which meets KeyBefore's
    // precondition and guarantees that key i + 1 exists.
    i = KeyBefore(keys, time, hint);
    const Key& k0 = keys[i];
    const float span = keys[i + 1].time - k0.time;
    const float t = span > 0.0f ? (time - k0.time) / span : 1.0f;
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // most keys are linear: spare them the call
    return k0.curve.type == CurveType::Linear ? clamped : k0.curve.Apply(clamped);
}

// Brings an angle into [-180, 180). fmod keeps the sign of its input, hence the correction: 190
// becomes 10 and then -170, while -190 becomes -10, 350 and then 170. Exactly 180 comes out as
// -180.
float WrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

Color LerpColor(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace

float AnimationCurve::Apply(float t) const {
    // The curves start at 0 and end at 1, but the result can leave that range in between: BackOut
    // at 0.5 has u = -0.5 and returns about 1.088, so interpolation may run past the next key.
    switch (type) {
        case CurveType::Linear: return t;
        case CurveType::Stepped: return t >= 1.0f ? 1.0f : 0.0f;
        case CurveType::Bezier: return SolveBezier(t, cx1, cy1, cx2, cy2);
        case CurveType::QuadIn: return t * t;
        case CurveType::QuadOut: return 1.0f - (1.0f - t) * (1.0f - t);
        case CurveType::QuadInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case CurveType::CubicIn: return t * t * t;
        case CurveType::CubicOut: return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case CurveType::CubicInOut:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * (1.0f - t) * (1.0f - t) * (1.0f - t);
        case CurveType::SineIn: return 1.0f - std::cos(t * kPi * 0.5f);
        case CurveType::SineOut: return std::sin(t * kPi * 0.5f);
        case CurveType::SineInOut: return 0.5f - 0.5f * std::cos(t * kPi);
        case CurveType::BackIn: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case CurveType::BackOut: {
            const float u = t - 1.0f;
            return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
        }
    }
    // Reached only by a type value outside the enumerators, which then acts as linear.
    return t;
}

bool AnimationCurve::FromName(const std::string& name, AnimationCurve& out) {
    static const struct {
        const char* name;
        CurveType type;
    } kNames[] = {
        {"linear", CurveType::Linear},       {"stepped", CurveType::Stepped},     {"quadIn", CurveType::QuadIn},
        {"quadOut", CurveType::QuadOut},     {"quadInOut", CurveType::QuadInOut}, {"cubicIn", CurveType::CubicIn},
        {"cubicOut", CurveType::CubicOut},   {"cubicInOut", CurveType::CubicInOut}, {"sineIn", CurveType::SineIn},
        {"sineOut", CurveType::SineOut},     {"sineInOut", CurveType::SineInOut}, {"backIn", CurveType::BackIn},
        {"backOut", CurveType::BackOut},
    };
    // Matching is exact and case-sensitive. Bezier has no entry, as a name carries no control
    // points. A hit resets the whole curve, dropping old control points; a miss leaves `out`
    // untouched.
    for (const auto& n : kNames) {
        if (name == n.name) {
            out = AnimationCurve{};
            out.type = n.type;
            return true;
        }
    }
    return false;
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha, bool attachments, uint32_t* keyHints) const {
    // hints run over the bone, then colour, then attachment timelines
    uint32_t* hint = keyHints;
    const auto next = [&hint] { return hint ? hint++ : nullptr; };
    std::vector<Bone>& bones = skeleton.bones();
    for (const BoneTimeline& tl : boneTimelines) {
        // Taken before the empty check so that a skipped timeline still uses up its hint.
        // Otherwise the later timelines would shift onto their neighbours' entries.
        uint32_t* h = next();
        if (tl.keys.empty()) continue;
        // The index is used unchecked, so the skeleton must have at least the bones the timelines
        // refer to. The same goes for the slots below.
        Bone& bone = bones[static_cast<size_t>(tl.bone)];
        const BoneData& setup = *bone.data;
        size_t i = 0;
        const float p = Progress(tl.keys, time, i, h);
        const BoneKey& k0 = tl.keys[i];
        float va = k0.a, vb = k0.b;
        if (p >= 0.0f) {
            const BoneKey& k1 = tl.keys[i + 1];
            va += (k1.a - k0.a) * p;
            vb += (k1.b - k0.b) * p;
        }
        switch (tl.type) {
            case BoneTimelineType::Rotate: {
                // With the bone at 350, a target of 10 and alpha 0.5, the difference of -340 wraps
                // to 20 and the bone turns to 360 rather than back through 180.
                const float target = setup.rotation + va;
                // blending takes the short way round; a full replace keeps
                // the authored angle so keys beyond ±180° spin as written
                bone.rotation = alpha >= 1.0f ? target : bone.rotation + WrapDegrees(target - bone.rotation) * alpha;
                break;
            }
            case BoneTimelineType::Translate:
                bone.x += (setup.x + va - bone.x) * alpha;
                bone.y += (setup.y + vb - bone.y) * alpha;
                break;
            case BoneTimelineType::Scale:
                // Keys multiply the setup scale, so a setup of 2 and a key of 1.5 aim for 3, and a
                // key of 1 means the setup scale.
                bone.scaleX += (setup.scaleX * va - bone.scaleX) * alpha;
                bone.scaleY += (setup.scaleY * vb - bone.scaleY) * alpha;
                break;
        }
    }

    std::vector<Slot>& slots = skeleton.slots();
    for (const SlotColorTimeline& tl : colorTimelines) {
        uint32_t* h = next();
        if (tl.keys.empty()) continue;
        Slot& slot = slots[static_cast<size_t>(tl.slot)];
        size_t i = 0;
        const float p = Progress(tl.keys, time, i, h);
        Color c = tl.keys[i].color;
        if (p >= 0.0f) c = LerpColor(c, tl.keys[i + 1].color, p);
        slot.color = LerpColor(slot.color, c, std::min(alpha, 1.0f));
    }

    if (!attachments) return;
    for (const SlotAttachmentTimeline& tl : attachmentTimelines) {
        uint32_t* h = next();
        // Before its first key an attachment timeline leaves the slot as it is, unlike bone and
        // colour timelines, which already take their first key's value there. The test also gives
        // KeyBefore the range it needs.
        if (tl.keys.empty() || time < tl.keys.front().time) continue;
        const AttachmentKey& k = tl.keys[KeyBefore(tl.keys, time, h)];
        Slot& slot = slots[static_cast<size_t>(tl.slot)];
        slot.attachment = k.name.empty() ? nullptr : skeleton.GetAttachment(tl.slot, k.name);
    }
}

// Indexes are written unchecked, so the counts must exceed the highest bone and slot index in the
// timelines. A bone with rotate and scale timelines ends up with mask 1 | 4 = 5.
void Animation::Finish(size_t boneCount, size_t slotCount) {
    boneKeyMask.assign(boneCount, 0);
    slotKeyMask.assign(slotCount, 0);
    for (const BoneTimeline& tl : boneTimelines)
        boneKeyMask[static_cast<size_t>(tl.bone)] |= static_cast<uint8_t>(1u << static_cast<unsigned>(tl.type));
    for (const SlotColorTimeline& tl : colorTimelines) slotKeyMask[static_cast<size_t>(tl.slot)] |= 1u;
}

void Animation::BlendOutUnkeyed(Skeleton& skeleton, const Animation& next, float alpha) const {
    std::vector<Bone>& bones = skeleton.bones();
    for (const BoneTimeline& tl : boneTimelines) {
        const size_t bi = static_cast<size_t>(tl.bone);
        const uint8_t bit = static_cast<uint8_t>(1u << static_cast<unsigned>(tl.type));
        // A mask too short to cover the bone counts as not keyed, so the value still fades to
        // setup.
        if (bi < next.boneKeyMask.size() && (next.boneKeyMask[bi] & bit)) continue;
        Bone& bone = bones[bi];
        const BoneData& setup = *bone.data;
        switch (tl.type) {
            case BoneTimelineType::Rotate:
                // Takes the short way: a bone at 350 with setup 0 moves up towards 360, the same
                // direction as 0, instead of unwinding by 350 degrees.
                bone.rotation += WrapDegrees(setup.rotation - bone.rotation) * alpha;
                break;
            case BoneTimelineType::Translate:
                bone.x += (setup.x - bone.x) * alpha;
                bone.y += (setup.y - bone.y) * alpha;
                break;
            case BoneTimelineType::Scale:
                bone.scaleX += (setup.scaleX - bone.scaleX) * alpha;
                bone.scaleY += (setup.scaleY - bone.scaleY) * alpha;
                break;
        }
    }
    std::vector<Slot>& slots = skeleton.slots();
    for (const SlotColorTimeline& tl : colorTimelines) {
        const size_t si = static_cast<size_t>(tl.slot);
        if (si < next.slotKeyMask.size() && (next.slotKeyMask[si] & 1u)) continue;
        // Colours fade to the slot's own baseColor. Attachments have no mask and are not touched
        // by this method.
        slots[si].color = LerpColor(slots[si].color, slots[si].baseColor, alpha);
    }
}

}  // namespace gb
