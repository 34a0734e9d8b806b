// One named skeletal animation: keyed bone rotations, translations and
// scales, slot colours and attachment switches, and named events at times.
// Immutable once its skeleton file has loaded; many skeletons share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/Geometry.h"

namespace gb {

class Skeleton;

/// How a value moves from one key to the next.
enum class CurveType : uint8_t {
    Linear,
    /// Holds the key's value until the next key.
    Stepped,
    /// Cubic bezier from (0,0) to (1,1) through (cx1,cy1), (cx2,cy2).
    Bezier,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
};

struct AnimationCurve {
    CurveType type = CurveType::Linear;
    float cx1 = 0.0f, cy1 = 0.0f, cx2 = 1.0f, cy2 = 1.0f;

    /// Eased progress for the fraction `t` (0 to 1) of the way between two keys.
    float Apply(float t) const;
    /// Curve named "linear", "stepped", "quadIn" … "backOut"; false if unknown.
    static bool FromName(const std::string& name, AnimationCurve& out);
};

enum class BoneTimelineType : uint8_t { Rotate, Translate, Scale };

/// A key of a bone timeline. Rotate uses `a` (degrees added to the setup
/// rotation); translate uses (a, b) added to the setup position; scale uses
/// (a, b) multiplying the setup scale. `curve` leads to the next key.
struct BoneKey {
    float time = 0.0f;
    float a = 0.0f, b = 0.0f;
    AnimationCurve curve;
};

struct BoneTimeline {
    int bone = 0;
    BoneTimelineType type = BoneTimelineType::Rotate;
    std::vector<BoneKey> keys;
};

struct ColorKey {
    float time = 0.0f;
    Color color;
    AnimationCurve curve;
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

/// Shows the named attachment from `time` on; an empty name hides the slot.
struct AttachmentKey {
    float time = 0.0f;
    std::string name;
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

/// A named event kind declared by a skeleton file (shared by every key of that name).
struct EventData {
    std::string name;
};

/// An event key inside an animation, delivered to event listeners.
struct AnimationEvent {
    const EventData* data = nullptr;
    /// Seconds from the start of the play-through.
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;

    const std::string& name() const { return data->name; }
};

class Animation {
public:
    std::string name;
    /// Seconds of one play-through: the last key or event, or the file's
    /// "duration" when that is longer.
    float duration = 0.0f;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<SlotAttachmentTimeline> attachmentTimelines;
    /// Sorted by time.
    std::vector<AnimationEvent> events;

    /// Poses `skeleton` at `time` seconds into the animation, blending each
    /// keyed value towards the animation's by `alpha` (1 replaces it).
    /// Attachment switches apply only when `attachments` is set. Bones and
    /// slots the animation does not key are left alone.
    /// `keyHints`, when given, holds TimelineCount() entries that remember
    /// where each timeline's key search ended last time and speed up the next
    /// one; any values give the same pose (zeros are a fine start).
    void Apply(Skeleton& skeleton, float time, float alpha, bool attachments = true,
               uint32_t* keyHints = nullptr) const;

    /// Bone, colour and attachment timelines together.
    size_t TimelineCount() const { return boneTimelines.size() + colorTimelines.size() + attachmentTimelines.size(); }

    /// While this animation blends out into `next` (by `alpha`, 0 to 1), moves
    /// the values this one keys and `next` does not back towards the setup
    /// pose, so nothing snaps when the blend ends.
    void BlendOutUnkeyed(Skeleton& skeleton, const Animation& next, float alpha) const;

    /// Builds the per-bone and per-slot keyed masks; the loader calls it once.
    void Finish(size_t boneCount, size_t slotCount);

    /// Per bone: bit 0 rotate, bit 1 translate, bit 2 scale is keyed.
    std::vector<uint8_t> boneKeyMask;
    /// Per slot: bit 0 colour is keyed.
    std::vector<uint8_t> slotKeyMask;
};

}  // namespace gb
