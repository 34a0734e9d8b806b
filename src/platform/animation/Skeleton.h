// One posed instance of a SkeletonData: the bones' local and world
// transforms, the slots' colours and attachments, the skin and the tint.
// An AnimationState poses it; AppendMesh turns it into world triangles.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/Geometry.h"
#include "platform/animation/SkeletonData.h"

namespace gb {

struct Bone {
    const BoneData* data = nullptr;
    /// Index of the parent in Skeleton::bones(), or -1.
    int parent = -1;
    /// Current local pose (relative to the parent).
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    /// Skeleton-space affine transform, valid after UpdateWorldTransform:
    /// a point (px, py) in bone space lands at
    /// (a·px + b·py + worldX, c·px + d·py + worldY).
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, worldX = 0.0f, worldY = 0.0f;

    /// Skeleton-space point of a bone-space point.
    glm::vec2 LocalToSkeleton(glm::vec2 p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
    /// Skeleton-space rotation of the bone's x axis in degrees.
    float WorldRotation() const;
};

struct Slot {
    const SlotData* data = nullptr;
    /// Colour and attachment drawn this frame (animations write these).
    Color color = Color::White();
    const VectorAttachment* attachment = nullptr;
    /// What the slot returns to before animations apply each frame: the
    /// setup pose, or what game code set with Skeleton::SetAttachment.
    Color baseColor = Color::White();
    const VectorAttachment* baseAttachment = nullptr;
};

class Skeleton {
public:
    /// Precondition: `data` is not null.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    /// Slots in draw order.
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* FindBone(const std::string& name);
    const Bone* FindBone(const std::string& name) const;
    Slot* FindSlot(const std::string& name);

    /// Tint multiplied into every vertex (enemies blink by setting alpha 0/1).
    Color color = Color::White();

    /// Bones and slots back to the setup pose.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    /// Slot colours and attachments back to the file's setup values (this
    /// also drops attachments set by game code).
    void SetSlotsToSetupPose();
    /// Copies each slot's base colour and attachment into the drawn ones;
    /// the animation state does this before applying the tracks.
    void ResetSlotsToBase();

    /// Switches to the named skin. Slots keep showing the attachment of the
    /// same name from the new skin (or the default skin). False, with a
    /// warning, when no skin has that name (the current one stays).
    bool SetSkin(const std::string& skinName);
    const SkinData* skin() const { return skin_; }
    /// Attachment `name` of slot `slotIndex` in the current skin, else in
    /// the default skin; null when neither has it.
    const VectorAttachment* GetAttachment(int slotIndex, const std::string& name) const;
    /// Sets the slot's base attachment (empty name: none). False, with a
    /// warning, for an unknown slot or attachment.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);

    /// Recomputes every bone's skeleton-space transform from the local pose.
    void UpdateWorldTransform();

    /// Appends the visible attachments as triangles (three vertices each,
    /// counter-clockwise unless `toWorld` mirrors) in draw order, transformed
    /// by `toWorld` (skeleton space to world) and coloured by attachment ×
    /// slot × `color` × `tint`. Never shrinks or clears `out`.
    void AppendMesh(std::vector<Vertex2D>& out, const glm::mat4& toWorld, const Color& tint = Color::White()) const;
    /// Like AppendMesh, but each opaque attachment is one textured quad over
    /// its pixels in the shared atlas (rendered once at the size it shows at,
    /// `windowPixelsPerUnit` window pixels per world unit); translucent ones,
    /// and any whose pixels are elsewhere, stay triangles sampling the atlas's
    /// white texel. Returns the atlas page to draw with, or -1 when nothing
    /// came from the atlas (the triangles then need no texture).
    int AppendQuads(std::vector<Vertex2D>& out, const glm::mat4& toWorld, float windowPixelsPerUnit) const;
    /// Number of vertices AppendMesh would add now.
    size_t MeshVertexCount() const;

private:
    // A bone's rotation as UpdateWorldTransform last saw it, compared bit for
    // bit (0 then -0 is a change: their sines differ in sign), and that
    // angle's cosine and sine.
    struct RotationCache {
        uint32_t rotationBits;
        float cs, sn;
    };

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<RotationCache> rotationCache_;
    bool rotationCacheValid_ = false;
    std::vector<Slot> slots_;
    const SkinData* skin_ = nullptr;
};

}  // namespace gb
