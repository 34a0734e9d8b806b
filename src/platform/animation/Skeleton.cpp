/*
 * Poses a bone hierarchy and turns its visible slots into world-space vertices.
 * UpdateWorldTransform composes the local bone values, parent before child, into skeleton-space
 * transforms; run it after a pose change and before AppendMesh or AppendQuads, because both place
 * geometry by the composed values alone. Each slot holds a base look and a drawn look: the mesh
 * calls read the drawn one, and ResetSlotsToBase restores it from the base one. Bones, slots and
 * attachments point into the SkeletonData, which the skeleton keeps alive through its shared_ptr.
 */
#include "platform/animation/Skeleton.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureAtlas.h"
#include "platform/system/Log.h"

namespace gb {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Copies the bytes because reading a float through a uint32_t pointer is undefined behaviour. An
// unchanged NaN also compares equal this way, which == on floats would deny.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

/// Bone space to world in one affine step.
struct BoneAffine {
    float a, b, c, d, tx, ty;
    glm::vec2 operator()(glm::vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

/// Only the x/y part of the object's transform matters for a 2D mesh; a
/// 180° turn about y shows up here as a mirrored x axis.
struct ObjectAffine {
    float ma, mb, mc, md, mx, my;
    // glm indexes by column first, so m[1][0] is what an input y adds to the output x. A 180° turn
    // about y gives ma = -1 and md = 1, hence the mirrored x.
    explicit ObjectAffine(const glm::mat4& m)
        : ma(m[0][0]), mb(m[1][0]), mc(m[0][1]), md(m[1][1]), mx(m[3][0]), my(m[3][1]) {}
    // Folds the object's transform over the bone's, so a vertex costs one affine step instead of
    // two. The bone's origin goes through the object's linear part before mx and my are added.
    BoneAffine Of(const Bone& bone) const {
        return {ma * bone.a + mb * bone.c,
                ma * bone.b + mb * bone.d,
                mc * bone.a + md * bone.c,
                mc * bone.b + md * bone.d,
                ma * bone.worldX + mb * bone.worldY + mx,
                mc * bone.worldX + md * bone.worldY + my};
    }
};
}  // namespace

// Angle of (a, c), the image of the bone's x axis: a = 0, c = 1 gives 90. The result stays within
// -180 to 180, so whole turns are lost.
float Bone::WorldRotation() const { return std::atan2(c, a) / kDegToRad; }

// The skin is chosen before the setup pose because setup attachments are looked up through skin_.
// The world transforms come last, so a new skeleton can be drawn without a further call.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    assert(data_ && "Skeleton needs data");
    bones_.resize(data_->bones.size());
    rotationCache_.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    skin_ = data_->defaultSkin();
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
    const int i = data_->FindBoneIndex(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

const Bone* Skeleton::FindBone(const std::string& name) const {
    const int i = data_->FindBoneIndex(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    const int i = data_->FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

// Touches the local pose only; the composed transforms keep their old values until
// UpdateWorldTransform runs.
void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.baseColor = s.data->color;
        // The name goes through the current skin first, so one setup name can show a different
        // mesh in each skin. An empty name leaves the slot blank.
        s.baseAttachment = s.data->attachment.empty() ? nullptr : GetAttachment(static_cast<int>(i), s.data->attachment);
    }
    ResetSlotsToBase();
}

void Skeleton::ResetSlotsToBase() {
    for (Slot& s : slots_) {
        s.color = s.baseColor;
        s.attachment = s.baseAttachment;
    }
}

bool Skeleton::SetSkin(const std::string& skinName) {
    const SkinData* next = data_->FindSkin(skinName);
    if (!next) {
        Log::Warning("Skeleton ", data_->name, ": no skin named ", skinName);
        return false;
    }
    skin_ = next;
    // Drawn and base attachments are looked up again separately, since an animation may have made
    // them differ. A blank slot stays blank, and a name found in neither the new skin nor the
    // default one becomes null.
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.baseAttachment) s.baseAttachment = GetAttachment(static_cast<int>(i), s.baseAttachment->name);
        if (s.attachment) s.attachment = GetAttachment(static_cast<int>(i), s.attachment->name);
    }
    return true;
}

const VectorAttachment* Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
    if (skin_)
        if (const VectorAttachment* a = skin_->Find(slotIndex, name)) return a;
    const SkinData* fallback = data_->defaultSkin();
    // The comparison with skin_ avoids searching the default skin a second time when it is the
    // current one.
    return fallback && fallback != skin_ ? fallback->Find(slotIndex, name) : nullptr;
}

// Writes base and drawn attachment together, so the change shows at once and also survives the
// next ResetSlotsToBase. A failed lookup leaves both as they were.
bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    const int i = data_->FindSlotIndex(slotName);
    if (i < 0) {
        Log::Warning("Skeleton ", data_->name, ": no slot named ", slotName);
        return false;
    }
    Slot& s = slots_[static_cast<size_t>(i)];
    if (attachmentName.empty()) {
        s.baseAttachment = s.attachment = nullptr;
        return true;
    }
    const VectorAttachment* a = GetAttachment(i, attachmentName);
    if (!a) {
        Log::Warning("Skeleton ", data_->name, ": slot ", slotName, " has no attachment ", attachmentName);
        return false;
    }
    s.baseAttachment = s.attachment = a;
    return true;
}

// One forward pass is enough because Parse accepts only parents listed earlier, so a parent's
// transform is final before its children read it. Reordering bones_ would break that, and would
// also break the index pairing with rotationCache_.
void Skeleton::UpdateWorldTransform() {
    const float rootScale = data_->scale;
    const bool cached = rotationCacheValid_;
    Bone* const bones = bones_.data();
    RotationCache* const cache = rotationCache_.data();
    const size_t count = bones_.size();
    for (size_t i = 0; i < count; ++i) {
        Bone& b = bones[i];
        RotationCache& c = cache[i];
        // Many bones of a pose keep their angle while their parents move:
        // no need to take the sine and cosine again.
        const uint32_t rotationBits = Bits(b.rotation);
        // The first pass must fill every entry. The resized cache starts zeroed, so a rotation of
        // 0 would match its bits and use a cosine of 0 instead of 1, flattening the bone.
        if (!cached || rotationBits != c.rotationBits) {
            const float r = b.rotation * kDegToRad;
            c.cs = std::cos(r);
            c.sn = std::sin(r);
            c.rotationBits = rotationBits;
        }
        const float cs = c.cs, sn = c.sn;
        const float x = b.x, y = b.y, scaleX = b.scaleX, scaleY = b.scaleY;
        // local = T(x, y) · R(rotation) · S(scaleX, scaleY)
        const float la = cs * scaleX, lb = -sn * scaleY, lc = sn * scaleX, ld = cs * scaleY;
        // The data's scale enters at root bones only, and children inherit it through the parent's
        // matrix. With scale 0.5, a root at x = 10 gets worldX 5, and a child 4 further along an
        // unrotated, unscaled root gets 4 · 0.5 + 5 = 7.
        if (b.parent < 0) {
            b.a = rootScale * la;
            b.b = rootScale * lb;
            b.c = rootScale * lc;
            b.d = rootScale * ld;
            b.worldX = rootScale * x;
            b.worldY = rootScale * y;
        } else {
            const Bone& p = bones[b.parent];
            const float pa = p.a, pb = p.b, pc = p.c, pd = p.d, px = p.worldX, py = p.worldY;
            b.a = pa * la + pb * lc;
            b.b = pa * lb + pb * ld;
            b.c = pc * la + pd * lc;
            b.d = pc * lb + pd * ld;
            b.worldX = pa * x + pb * y + px;
            b.worldY = pc * x + pd * y + py;
        }
    }
    rotationCacheValid_ = true;
}

// Sums indices, not positions, because AppendMesh writes one vertex per index: a mesh of 4
// positions and 6 indices counts 6.
size_t Skeleton::MeshVertexCount() const {
    size_t n = 0;
    for (const Slot& s : slots_)
        if (s.attachment) n += s.attachment->mesh.indices.size();
    return n;
}

void Skeleton::AppendMesh(std::vector<Vertex2D>& out, const glm::mat4& toWorld, const Color& tint) const {
    const Color skeletonColor = color * tint;
    // A skeleton blinked to alpha 0 costs nothing here and leaves `out` untouched.
    if (skeletonColor.a <= 0.0f) return;
    const ObjectAffine object(toWorld);
    for (const Slot& s : slots_) {
        const VectorAttachment* att = s.attachment;
        if (!att) continue;
        const Color slotColor = s.color * skeletonColor;
        if (slotColor.a <= 0.0f) continue;
        const BoneAffine t = object.Of(bones_[static_cast<size_t>(s.data->bone)]);
        const VectorMesh& mesh = att->mesh;
        const size_t start = out.size();
        out.resize(start + mesh.indices.size());
        // Taken after the resize, which may move the storage. Growing once per slot lets the loop
        // below write straight through the pointer.
        Vertex2D* dst = out.data() + start;
        const glm::vec2* positions = mesh.positions.data();
        const Color* colors = mesh.colors.data();
        for (uint16_t idx : mesh.indices) {
            const glm::vec2 p = positions[idx];
            const Color& col = colors[idx];
            dst->position = t(p);
            dst->color = Color(col.r * slotColor.r, col.g * slotColor.g, col.b * slotColor.b, col.a * slotColor.a);
            ++dst;
        }
    }
}

int Skeleton::AppendQuads(std::vector<Vertex2D>& out, const glm::mat4& toWorld, float windowPixelsPerUnit) const {
    const Color skeletonColor = color;
    if (skeletonColor.a <= 0.0f) return -1;
    const ObjectAffine object(toWorld);
    const size_t first = out.size();
    // The caller gets a single page to bind, so the first attachment found in the atlas fixes the
    // page for the whole call.
    int page = -1;
    for (const Slot& s : slots_) {
        const VectorAttachment* att = s.attachment;
        if (!att) continue;
        const Color slotColor = s.color * skeletonColor;
        if (slotColor.a <= 0.0f) continue;
        const BoneAffine t = object.Of(bones_[static_cast<size_t>(s.data->bone)]);
        const SpriteAtlas::Entry* pixels = nullptr;
        // A translucent attachment's triangles blend one by one, which its
        // pixels drawn whole would not show, so those stay triangles.
        if (slotColor.a >= 1.0f && windowPixelsPerUnit > 0.0f) {
            // Whole octaves: the camera's zoom moves all the time, and finer
            // steps would render every body again at each step of it.
            const float scale =
                std::max(std::sqrt(t.a * t.a + t.c * t.c), std::sqrt(t.b * t.b + t.d * t.d)) * windowPixelsPerUnit;
            // The scale is the longer of the two transformed axes in window pixels, rounded up to
            // a power of two: 37.5 has a log2 of about 5.23, which rounds up to 6 and asks for 64,
            // while exactly 32 stays 32. Rounding up keeps the pixels at least as fine as the size
            // shown.
            pixels = SpriteAtlas::Shared().Find(att->AsSprite(), glm::vec2(std::exp2(std::ceil(std::log2(scale)))));
            if (pixels && page >= 0 && pixels->page != page) pixels = nullptr;
        }
        if (pixels) {
            page = pixels->page;
            const glm::vec2 tl = pixels->topLeft, br = pixels->BottomRight();
            // Corners run around the rectangle, so the two triangles 0-1-2 and 0-2-3 share the
            // diagonal from corner 0 to corner 2.
            const glm::vec2 corners[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
            Vertex2D v[4];
            // Only the slot's tint goes into the vertex colour. The mesh's own colours are already
            // part of the sprite that AsSprite builds, and multiplying them in again would darken
            // it.
            for (int i = 0; i < 4; ++i) v[i] = {t(corners[i]), slotColor, pixels->Uv(corners[i])};
            out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
            continue;
        }
        const VectorMesh& mesh = att->mesh;
        for (uint16_t idx : mesh.indices) {
            const Color& col = mesh.colors[idx];
            // These triangles may be drawn with the quads' texture bound, and sampling its white
            // texel leaves their colours unchanged.
            out.push_back({t(mesh.positions[idx]),
                           Color(col.r * slotColor.r, col.g * slotColor.g, col.b * slotColor.b, col.a * slotColor.a),
                           TextureAtlas::WhiteUv()});
        }
    }
    // Without a quad no texture gets bound, so the white texel's coordinates are cleared. The loop
    // starts at `first` because earlier vertices belong to whoever filled `out` before.
    if (page < 0)
        for (size_t i = first; i < out.size(); ++i) out[i].uv = {};
    return page;
}

}  // namespace gb
