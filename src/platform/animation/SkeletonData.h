// The shared, immutable description of a skeleton, read from one of our
// skeleton files (assets/skeletons/*.json): bones, slots in draw order, skins
// of tessellated vector attachments, and animations. Loaded once per name
// and shared by every character that uses it.
//
// File layout (all lengths in world units, angles in degrees, y up):
//   { "scale": 1,
//     "bones": [ {"name": "root"}, {"name": "hip", "parent": "root", "x": 0, "y": 0.9,
//                 "rotation": 0, "scaleX": 1, "scaleY": 1, "length": 0.2}, ... ],
//     "slots": [ {"name": "torso", "bone": "chest", "color": "#ffffffff", "attachment": "torso"}, ... ],
//     "skins": { "default": { "<slot>": { "<attachment>": <shape> or {"shapes": [<shape>, ...]} } },
//                "<other>": { ... only what differs from "default" ... } },
//     "animations": { "<name>": {
//         "bones": { "<bone>": { "rotate":    [ {"time": 0, "angle": 10, "curve": "sineInOut"} ],
//                                "translate": [ {"time": 0, "x": 0, "y": 0} ],
//                                "scale":     [ {"time": 0, "x": 1, "y": 1} ] } },
//         "slots": { "<slot>": { "color": [ {"time": 0, "color": "#ff0000ff"} ],
//                                "attachment": [ {"time": 0, "name": "eyesShut"} ] } },
//         "events": [ {"time": 0.25, "name": "eventCall", "int": 0, "float": 0, "string": ""} ],
//         "duration": 0.6 } } }
// A shape: {"type": "polygon"|"ellipse"|"capsule"|"rect", "points": [[x, y], ...],
//   "width", "height", "radius" (rect corners), "x", "y", "rotation", "scaleX", "scaleY",
//   "fill": "#RRGGBB[AA]" or "gradient": {"colors": ["#bottom", "#top"], "from": [x, y], "to": [x, y]},
//   "outline": {"width": 0.03, "color": "#1c1a26"} }.
// A curve is "linear" (default), "stepped", an ease name ("quadIn" … "backOut")
// or [cx1, cy1, cx2, cy2] for a bezier.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/system/Geometry.h"
#include "platform/render/Sprite.h"
#include "platform/render/VectorShape.h"

namespace gb {

/// Thrown by the loaders; the message names the file and the bad field,
/// e.g. "hero.json: animations.atk1.bones.armR1.rotate: key 3 has no time".
class SkeletonLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BoneData {
    std::string name;
    int index = 0;
    /// Index of the parent bone; -1 for a root. Parents come before children.
    int parent = -1;
    /// Setup pose relative to the parent.
    float x = 0.0f, y = 0.0f;
    /// Degrees, counter-clockwise.
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    /// Length along the bone's x axis (for tools and gizmos; not drawn).
    float length = 0.0f;
};

/// A named piece of art in a skin, tessellated in its bone's space.
struct VectorAttachment {
    std::string name;
    VectorMesh mesh;
    /// The mesh as a sprite (bone space, one unit per world unit) for
    /// rendering it into atlas pixels; made on first use.
    const Sprite& AsSprite() const;

private:
    mutable std::unique_ptr<Sprite> sprite_;
};

struct SlotData {
    std::string name;
    /// Index in draw order (slots are drawn first to last).
    int index = 0;
    int bone = 0;
    Color color = Color::White();
    /// Attachment shown in the setup pose; empty shows nothing.
    std::string attachment;
};

struct SkinData {
    std::string name;
    /// Per slot index: the attachments this skin defines for it.
    std::vector<std::vector<const VectorAttachment*>> slotAttachments;

    /// The attachment `name` of `slot` in this skin, or null.
    const VectorAttachment* Find(int slot, const std::string& name) const;
};

class SkeletonData {
public:
    /// File stem the data was loaded as ("humanoid").
    std::string name;
    /// Uniform scale applied to the whole skeleton.
    float scale = 1.0f;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<SkinData>> skins;
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<VectorAttachment>> attachments;

    /// Index of the named bone/slot, or -1.
    int FindBoneIndex(const std::string& boneName) const;
    int FindSlotIndex(const std::string& slotName) const;
    const SkinData* FindSkin(const std::string& skinName) const;
    /// The "default" skin (every file has one, possibly empty).
    const SkinData* defaultSkin() const { return skins.empty() ? nullptr : skins.front().get(); }
    const Animation* FindAnimation(const std::string& animationName) const;
    /// Seconds of one play-through of the named animation; 0 (and a warning)
    /// when there is none.
    float AnimationDuration(const std::string& animationName) const;
    const EventData* FindEvent(const std::string& eventName) const;

    /// Reads a skeleton file's text. `fileName` only names the file in errors.
    /// Throws SkeletonLoadError on any bad field.
    static std::shared_ptr<const SkeletonData> Parse(const std::string& fileName, const std::string& text);
    /// Reads a skeleton file from disk. Throws SkeletonLoadError.
    static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path);

    /// The skeleton `skeletonName` from the skeleton directory
    /// (`<directory>/<skeletonName>.json`), loaded on first use and cached. On
    /// a load error logs it once and returns null (later calls return null too).
    static std::shared_ptr<const SkeletonData> Get(const std::string& skeletonName);
    /// Starts loading these skeletons on `threads` threads of their own, so
    /// that a later Get of one waits only for what is not done yet. Get logs
    /// a failed one's error as it would have.
    static void ParseAhead(const std::vector<std::string>& skeletonNames, int threads);
    /// Takes every skeleton ParseAhead started into the cache, waiting for them.
    static void FinishAhead();
    /// Why Get last failed ("archer.json: ..."), or empty if it never did.
    static const std::string& LastFailure();
    /// Where Get looks. Defaults to "assets/skeletons" next to the executable.
    static void SetDirectory(const std::string& directory);
    static const std::string& Directory();
    /// Forgets every cached skeleton and what ParseAhead started (instances
    /// keep theirs alive).
    static void ClearCache();
};

}  // namespace gb
