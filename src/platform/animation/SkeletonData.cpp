/*
 * Turns JSON skeleton files into read-only SkeletonData and keeps them by name in a process-wide
 * cache. Parse reads bones, slots, skins and animations in that order because later sections look
 * up names from earlier ones; a bad field ends it with a SkeletonLoadError that names the file and
 * the place. Get answers from the cache, then from an entry loading ahead, then from disk. Jobs
 * started by ParseAhead write only to their own entry, and TakeAhead moves the result into the
 * cache on the calling thread; nothing here locks the cache, so these calls belong on one thread.
 */
#include "platform/animation/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>

#include "platform/system/Json.h"
#include "platform/system/LoadAhead.h"
#include "platform/system/Log.h"

namespace gb {

namespace {

constexpr const char* kDefaultSkin = "default";

// Reads one skeleton file, keeping the file name and the JSON path of what
// it is looking at so every error points at the offending field.
class Reader {
public:
    explicit Reader(const std::string& fileName) : file_(fileName) {}

    // Being noreturn, it can end a function that has to return a value, as in ReadCurve. An empty
    // path is left out of the message; otherwise it reads like "hero.json: slots.arm: unknown
    // bone".
    [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
        throw SkeletonLoadError(file_ + ": " + (path.empty() ? "" : path + ": ") + message);
    }

    // A missing or null field gives a shared empty object, so callers can loop over the result
    // without a check. It is static because a reference to it is returned. Array does the same
    // with an empty array.
    const Json& Object(const Json& parent, const std::string& key, const std::string& path) const {
        static const Json empty = Json::object();
        auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return empty;
        if (!it->is_object()) Fail(Join(path, key), "must be an object");
        return *it;
    }

    const Json& Array(const Json& parent, const std::string& key, const std::string& path) const {
        static const Json empty = Json::array();
        auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return empty;
        if (!it->is_array()) Fail(Join(path, key), "must be an array");
        return *it;
    }

    float Number(const Json& obj, const std::string& key, float fallback, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return fallback;
        if (!it->is_number()) Fail(path, "\"" + key + "\" must be a number");
        const float v = it->get<float>();
        // A number can be valid JSON and still not fit a float: 1e39 turns into infinity here and
        // is refused.
        if (!std::isfinite(v)) Fail(path, "\"" + key + "\" must be finite");
        return v;
    }

    // `required` demands the key, not some text: "" passes, so callers that need a real name test
    // for empty themselves.
    std::string String(const Json& obj, const std::string& key, const std::string& path, bool required) const {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            if (required) Fail(path, "has no \"" + key + "\"");
            return {};
        }
        if (!it->is_string()) Fail(path, "\"" + key + "\" must be a string");
        return it->get<std::string>();
    }

    Color ParseColor(const Json& value, const std::string& path) const {
        if (!value.is_string()) Fail(path, "colour must be a \"#RRGGBB\" or \"#RRGGBBAA\" string");
        const std::string s = value.get<std::string>();
        // The digits are checked before the conversion because stoul would also take a leading
        // space, a sign or "0x", and would stop quietly at the first bad character.
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        std::all_of(s.begin() + 1, s.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
        if (!ok) Fail(path, "bad colour \"" + s + "\" (want #RRGGBB or #RRGGBBAA)");
        uint32_t v = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
        // Six digits mean opaque: "#FF8000" is read as 0xFF8000 and becomes 0xFF8000FF, the same
        // layout eight digits give.
        if (s.size() == 7) v = (v << 8) | 0xFF;
        return Color::FromHex(v);
    }

    Color ColorField(const Json& obj, const std::string& key, Color fallback, const std::string& path) const {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return fallback;
        return ParseColor(*it, Join(path, key));
    }

    glm::vec2 Point(const Json& value, const std::string& path) const {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
            Fail(path, "point must be [x, y]");
        return {value[0].get<float>(), value[1].get<float>()};
    }

    static std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

private:
    std::string file_;
};

// Checks field types and which fields go together, and leaves the geometry to
// VectorShape::Tessellate. A polygon without "points" therefore passes here with an empty list,
// and ReadAttachment reports whatever Tessellate says about it.
VectorShapeDef ReadShape(const Reader& r, const Json& j, const std::string& path) {
    if (!j.is_object()) r.Fail(path, "shape must be an object");
    VectorShapeDef def;
    const std::string type = r.String(j, "type", path, true);
    if (type == "polygon") def.type = VectorShapeType::Polygon;
    else if (type == "ellipse") def.type = VectorShapeType::Ellipse;
    else if (type == "capsule") def.type = VectorShapeType::Capsule;
    else if (type == "rect") def.type = VectorShapeType::RoundedRect;
    else r.Fail(path, "unknown shape type \"" + type + "\" (polygon, ellipse, capsule, rect)");

    if (def.type == VectorShapeType::Polygon) {
        const Json& pts = r.Array(j, "points", path);
        for (size_t i = 0; i < pts.size(); ++i) def.points.push_back(r.Point(pts[i], path + ".points[" + std::to_string(i) + "]"));
    } else {
        def.width = r.Number(j, "width", 0.0f, path);
        // Height falls back to the width just read, so an ellipse with only "width": 20 is 20 by
        // 20. The width must be read first.
        def.height = r.Number(j, "height", def.width, path);
        def.cornerRadius = r.Number(j, "radius", 0.0f, path);
    }
    def.offset = {r.Number(j, "x", 0.0f, path), r.Number(j, "y", 0.0f, path)};
    def.rotation = r.Number(j, "rotation", 0.0f, path);
    def.scale = {r.Number(j, "scaleX", 1.0f, path), r.Number(j, "scaleY", 1.0f, path)};
    def.fill = r.ColorField(j, "fill", Color::White(), path);

    if (auto g = j.find("gradient"); g != j.end() && !g->is_null()) {
        const std::string gpath = Reader::Join(path, "gradient");
        if (!g->is_object()) r.Fail(gpath, "must be an object");
        const Json& colors = r.Array(*g, "colors", gpath);
        if (colors.size() != 2) r.Fail(gpath, "needs \"colors\" with exactly two colours");
        def.gradient = true;
        // The first gradient colour overwrites the fill read above, so "fill" has no effect on a
        // shape with a gradient.
        def.fill = r.ParseColor(colors[0], gpath + ".colors[0]");
        def.gradientColor = r.ParseColor(colors[1], gpath + ".colors[1]");
        const bool hasFrom = g->contains("from"), hasTo = g->contains("to");
        // One end alone does not define a direction. With neither given, gradientAuto keeps its
        // default.
        if (hasFrom != hasTo) r.Fail(gpath, "needs both \"from\" and \"to\" or neither");
        if (hasFrom) {
            def.gradientAuto = false;
            def.gradientFrom = r.Point((*g)["from"], gpath + ".from");
            def.gradientTo = r.Point((*g)["to"], gpath + ".to");
        }
    }
    if (auto o = j.find("outline"); o != j.end() && !o->is_null()) {
        const std::string opath = Reader::Join(path, "outline");
        if (!o->is_object()) r.Fail(opath, "must be an object");
        def.outlineWidth = r.Number(*o, "width", 0.0f, opath);
        if (def.outlineWidth < 0.0f) r.Fail(opath, "width must not be negative");
        // Passing the current value as the fallback keeps the default outline colour of
        // VectorShapeDef when the file gives none.
        def.outlineColor = r.ColorField(*o, "color", def.outlineColor, opath);
    }
    return def;
}

// Accepts two forms: an object with a "shapes" list, or an object that is itself a single shape.
// All shapes of a list go into the same mesh in list order, and an error names the shape's index.
void ReadAttachment(const Reader& r, const Json& j, const std::string& path, VectorMesh& mesh) {
    if (!j.is_object()) r.Fail(path, "attachment must be an object");
    std::string error;
    if (j.contains("shapes")) {
        const Json& shapes = r.Array(j, "shapes", path);
        if (shapes.empty()) r.Fail(path, "\"shapes\" is empty");
        for (size_t i = 0; i < shapes.size(); ++i) {
            const std::string spath = path + ".shapes[" + std::to_string(i) + "]";
            if (!VectorShape::Tessellate(ReadShape(r, shapes[i], spath), mesh, &error)) r.Fail(spath, error);
        }
    } else if (!VectorShape::Tessellate(ReadShape(r, j, path), mesh, &error)) {
        r.Fail(path, error);
    }
}

// A key without a curve gets the default-constructed AnimationCurve. A string is looked up by
// name, and four numbers are the two control points of a bezier.
AnimationCurve ReadCurve(const Reader& r, const Json& key, const std::string& path) {
    AnimationCurve curve;
    auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return curve;
    if (it->is_string()) {
        if (!AnimationCurve::FromName(it->get<std::string>(), curve))
            r.Fail(path, "unknown curve \"" + it->get<std::string>() + "\"");
        return curve;
    }
    if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); })) {
        curve.type = CurveType::Bezier;
        curve.cx1 = (*it)[0].get<float>();
        curve.cy1 = (*it)[1].get<float>();
        curve.cx2 = (*it)[2].get<float>();
        curve.cy2 = (*it)[3].get<float>();
        // With both x values in [0, 1] the curve never runs backwards in x, so each moment has one
        // value. The y values are left free, which lets a curve overshoot its end.
        if (curve.cx1 < 0.0f || curve.cx1 > 1.0f || curve.cx2 < 0.0f || curve.cx2 > 1.0f)
            r.Fail(path, "bezier control x values must lie in [0, 1]");
        return curve;
    }
    r.Fail(path, "curve must be a name or [cx1, cy1, cx2, cy2]");
}

// Reads the keys of one timeline, checking each has a time and that times
// never go backwards. `read` fills the value fields of one key.
template <class Key, class ReadValue>
std::vector<Key> ReadKeys(const Reader& r, const Json& keys, const std::string& path, float& duration, ReadValue read) {
    if (!keys.is_array()) r.Fail(path, "must be an array of keys");
    if (keys.empty()) r.Fail(path, "has no keys");
    std::vector<Key> out;
    out.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        const std::string kname = "key " + std::to_string(i);
        if (!k.is_object()) r.Fail(path, kname + " must be an object");
        auto t = k.find("time");
        if (t == k.end() || t->is_null()) r.Fail(path, kname + " has no time");
        if (!t->is_number() || !std::isfinite(t->get<float>()) || t->get<float>() < 0.0f)
            r.Fail(path, kname + " time must be a number >= 0");
        Key key;
        key.time = t->get<float>();
        // Equal times are allowed, only a step back fails: 0, 0.5, 0.5 passes and 0, 0.5, 0.4 does
        // not.
        if (!out.empty() && key.time < out.back().time) r.Fail(path, kname + " comes before the key ahead of it");
        // The callback gets the key's own path, such as "...rotate[2]", so errors in its value
        // fields point at that key.
        read(key, k, path + "[" + std::to_string(i) + "]");
        // The caller passes one `duration` to all timelines of an animation, so it ends up as the
        // latest key time among them.
        duration = std::max(duration, key.time);
        out.push_back(std::move(key));
    }
    return out;
}

// Needs the bones, slots and skins of `data` complete, as names are resolved to indices here.
// `data` is not const because event names seen for the first time are added to it.
std::unique_ptr<Animation> ReadAnimation(const Reader& r, SkeletonData& data, const std::string& name, const Json& j,
                                         const std::string& path) {
    if (!j.is_object()) r.Fail(path, "must be an object");
    auto anim = std::make_unique<Animation>();
    anim->name = name;
    float duration = 0.0f;

    const std::string bpath = Reader::Join(path, "bones");
    for (const auto& [boneName, timelines] : r.Object(j, "bones", path).items()) {
        const std::string tpath = Reader::Join(bpath, boneName);
        const int bone = data.FindBoneIndex(boneName);
        if (bone < 0) r.Fail(tpath, "unknown bone");
        if (!timelines.is_object()) r.Fail(tpath, "must be an object");
        for (const auto& [kind, keys] : timelines.items()) {
            const std::string kpath = Reader::Join(tpath, kind);
            BoneTimeline tl;
            tl.bone = bone;
            if (kind == "rotate") {
                tl.type = BoneTimelineType::Rotate;
                tl.keys = ReadKeys<BoneKey>(r, keys, kpath, duration, [&](BoneKey& k, const Json& kj, const std::string& p) {
                    k.a = r.Number(kj, "angle", 0.0f, p);
                    k.curve = ReadCurve(r, kj, p);
                });
            } else if (kind == "translate" || kind == "scale") {
                const bool scale = kind == "scale";
                tl.type = scale ? BoneTimelineType::Scale : BoneTimelineType::Translate;
                tl.keys = ReadKeys<BoneKey>(r, keys, kpath, duration, [&](BoneKey& k, const Json& kj, const std::string& p) {
                    // An axis left out takes the neutral value of its kind: a scale key with only
                    // "x": 2 gives (2, 1), and a translate key gives (2, 0).
                    k.a = r.Number(kj, "x", scale ? 1.0f : 0.0f, p);
                    k.b = r.Number(kj, "y", scale ? 1.0f : 0.0f, p);
                    k.curve = ReadCurve(r, kj, p);
                });
            } else {
                r.Fail(kpath, "unknown bone timeline (rotate, translate, scale)");
            }
            anim->boneTimelines.push_back(std::move(tl));
        }
    }

    const std::string spath = Reader::Join(path, "slots");
    for (const auto& [slotName, timelines] : r.Object(j, "slots", path).items()) {
        const std::string tpath = Reader::Join(spath, slotName);
        const int slot = data.FindSlotIndex(slotName);
        if (slot < 0) r.Fail(tpath, "unknown slot");
        if (!timelines.is_object()) r.Fail(tpath, "must be an object");
        for (const auto& [kind, keys] : timelines.items()) {
            const std::string kpath = Reader::Join(tpath, kind);
            if (kind == "color") {
                SlotColorTimeline tl;
                tl.slot = slot;
                tl.keys = ReadKeys<ColorKey>(r, keys, kpath, duration, [&](ColorKey& k, const Json& kj, const std::string& p) {
                    // Unlike the other value fields a colour has no neutral fallback, so a key
                    // without one is an error.
                    if (!kj.contains("color")) r.Fail(p, "has no color");
                    k.color = r.ParseColor(kj["color"], Reader::Join(p, "color"));
                    k.curve = ReadCurve(r, kj, p);
                });
                anim->colorTimelines.push_back(std::move(tl));
            } else if (kind == "attachment") {
                SlotAttachmentTimeline tl;
                tl.slot = slot;
                tl.keys = ReadKeys<AttachmentKey>(r, keys, kpath, duration, [&](AttachmentKey& k, const Json& kj, const std::string& p) {
                    k.name = r.String(kj, "name", p, false);
                    // A missing or empty name is accepted without a lookup. Any other name must
                    // exist for this slot in at least one skin, which need not be the default one,
                    // so a misspelling fails at load time.
                    if (k.name.empty()) return;
                    for (const auto& skin : data.skins)
                        if (skin->Find(slot, k.name)) return;
                    r.Fail(p, "no skin has attachment \"" + k.name + "\" for this slot");
                });
                anim->attachmentTimelines.push_back(std::move(tl));
            } else {
                r.Fail(kpath, "unknown slot timeline (color, attachment)");
            }
        }
    }

    const std::string epath = Reader::Join(path, "events");
    const Json& events = r.Array(j, "events", path);
    for (size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        const std::string p = epath + "[" + std::to_string(i) + "]";
        if (!e.is_object()) r.Fail(p, "must be an object");
        // Tested separately because Number would quietly turn a missing time into 0.
        if (!e.contains("time") || e["time"].is_null()) r.Fail(epath, "event " + std::to_string(i) + " has no time");
        const float time = r.Number(e, "time", 0.0f, p);
        if (time < 0.0f) r.Fail(p, "time must be >= 0");
        const std::string ename = r.String(e, "name", p, true);
        if (ename.empty()) r.Fail(p, "name must not be empty");
        // Events of the same name share one EventData across all animations of the skeleton. They
        // are held by unique_ptr, so the raw pointer kept in each AnimationEvent stays good while
        // the vector grows.
        const EventData* ed = data.FindEvent(ename);
        if (!ed) {
            data.events.push_back(std::make_unique<EventData>(EventData{ename}));
            ed = data.events.back().get();
        }
        AnimationEvent ev;
        ev.data = ed;
        ev.time = time;
        // Read as a float and then cut to a whole number, so 2.7 becomes 2.
        ev.intValue = static_cast<int>(r.Number(e, "int", 0.0f, p));
        ev.floatValue = r.Number(e, "float", 0.0f, p);
        ev.stringValue = r.String(e, "string", p, false);
        anim->events.push_back(std::move(ev));
        duration = std::max(duration, time);
    }
    // The file may list events in any order. The stable sort keeps those with equal times in file
    // order.
    std::stable_sort(anim->events.begin(), anim->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    const float given = r.Number(j, "duration", 0.0f, path);
    if (given < 0.0f) r.Fail(path, "duration must be >= 0");
    // A given duration can lengthen the animation but not cut it: with the last key at 1.2, a
    // given 1.0 yields 1.2 and a given 2.0 yields 2.0.
    anim->duration = std::max(duration, given);
    // Comes last, once all timelines, events and the duration are in place.
    anim->Finish(data.bones.size(), data.slots.size());
    return anim;
}

// A static inside a function is built on first use, so it is ready even when called while other
// globals are still being set up. The caches and the directory below follow the same pattern.
std::string& LastFailureStorage() {
    static std::string failure;
    return failure;
}

// The initialiser runs once and finds the assets beside the program, whatever the working
// directory: /opt/game/app gives /opt/game/assets/skeletons. If the link cannot be read, the path
// is relative to the working directory.
std::string& DirectoryStorage() {
    static std::string dir = [] {
        char buf[4096];
        const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
        if (n > 0) {
            // readlink writes no terminating zero, so the string is built from the returned
            // length.
            std::string exe(buf, static_cast<size_t>(n));
            const size_t slash = exe.rfind('/');
            if (slash != std::string::npos) return exe.substr(0, slash) + "/assets/skeletons";
        }
        return std::string("assets/skeletons");
    }();
    return dir;
}

// A null value is a remembered failure, so lookups must test whether the key exists and not
// whether the pointer is set.
std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

// Skeletons loading ahead of their first Get.
struct AheadSkeletons {
    struct Entry {
        std::string name;
        std::string path;
        std::shared_ptr<const SkeletonData> data;
        std::string error;
        bool taken = false;
    };
    // Jobs hold references into this vector, so it must not grow or shrink between Start and Stop.
    std::vector<Entry> entries;
    LoadAhead work;  // last, so its threads stop before the entries they fill go

    // The order matters: the work stops first, since a running job could otherwise write into an
    // entry that has been cleared.
    void Drop() {
        work.Stop();
        entries.clear();
    }
};

AheadSkeletons& Ahead() {
    static AheadSkeletons ahead;
    return ahead;
}

// Puts a loaded (or failed) skeleton into the cache, logging the failure once.
void Remember(const std::string& skeletonName, std::shared_ptr<const SkeletonData> data, const std::string& error) {
    if (!data) {
        Log::Error("Skeleton not loaded: ", error);
        // Holds the most recent failure only, and a later successful load does not clear it.
        LastFailureStorage() = error;
    }
    Cache()[skeletonName] = std::move(data);  // failures are cached too, so the log says it once
}

// Takes entry `i` of the skeletons loading ahead into the cache.
void TakeAhead(size_t i) {
    AheadSkeletons& ahead = Ahead();
    AheadSkeletons::Entry& entry = ahead.entries[i];
    if (entry.taken) return;
    // Job `i` writes the entry's data and error, so neither may be read before this call returns.
    ahead.work.Ensure(i);
    entry.taken = true;
    // A result already in the cache wins and this one is dropped, for instance when the same name
    // was listed twice. Replacing it would leave two copies of one skeleton in use.
    if (!Cache().count(entry.name)) Remember(entry.name, std::move(entry.data), entry.error);
    entry.data.reset();
}

}  // namespace

// A slot beyond the skin's list counts as not found. The scan is linear and returns the first
// match.
const VectorAttachment* SkinData::Find(int slot, const std::string& attachmentName) const {
    if (slot < 0 || static_cast<size_t>(slot) >= slotAttachments.size()) return nullptr;
    for (const VectorAttachment* a : slotAttachments[static_cast<size_t>(slot)])
        if (a->name == attachmentName) return a;
    return nullptr;
}

// Built on the first call and kept in sprite_, so later calls return the same object with the same
// serial. The reference is good for as long as the attachment lives.
const Sprite& VectorAttachment::AsSprite() const {
    if (sprite_) return *sprite_;
    static uint64_t nextSerial = uint64_t(1) << 48;  // apart from the sprite library's serials
    sprite_ = std::make_unique<Sprite>();
    sprite_->name = name;
    // Positions are copied unscaled, so the sprite stays in the units of the bone's space.
    // AppendQuads relies on this when it puts the quad's corners through the bone transform.
    sprite_->pixelsPerUnit = 1.0f;
    sprite_->serial = ++nextSerial;
    // The box starts inside out, so the first vertex sets both corners.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (uint16_t i : mesh.indices) {
        // Writes one vertex per index, which turns the indexed mesh into a flat triangle list.
        sprite_->triangles.push_back({mesh.positions[i], mesh.colors[i], {}});
        lo = glm::min(lo, mesh.positions[i]);
        hi = glm::max(hi, mesh.positions[i]);
    }
    // An empty mesh keeps the sprite's default bounds rather than the inside-out 1e30 box.
    if (!sprite_->triangles.empty()) {
        sprite_->meshMin = lo;
        sprite_->meshMax = hi;
    }
    return *sprite_;
}

// Parse calls this while the list is still growing, so it sees only the bones read so far. The
// checks for duplicate names and for parent order both depend on that.
int SkeletonData::FindBoneIndex(const std::string& boneName) const {
    for (const BoneData& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}

int SkeletonData::FindSlotIndex(const std::string& slotName) const {
    for (const SlotData& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}

const SkinData* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const auto& s : skins)
        if (s->name == skinName) return s.get();
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const auto& a : animations)
        if (a->name == animationName) return a.get();
    return nullptr;
}

// An unknown name is logged and answers 0, which a caller cannot tell from an animation that
// really lasts 0 seconds.
float SkeletonData::AnimationDuration(const std::string& animationName) const {
    if (const Animation* a = FindAnimation(animationName)) return a->duration;
    Log::Warning("Skeleton ", name, ": no animation named ", animationName);
    return 0.0f;
}

const EventData* SkeletonData::FindEvent(const std::string& eventName) const {
    for (const auto& e : events)
        if (e->name == eventName) return e.get();
    return nullptr;
}

// Either returns complete data or throws; a half-read skeleton never leaves this function. The
// file is not opened here: `fileName` serves only for the skeleton's name and the error messages.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& fileName, const std::string& text) {
    Reader r(fileName);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const std::exception& e) {
        // Rethrown through Fail so that bad syntax arrives as a SkeletonLoadError too, the type
        // that Get catches.
        r.Fail("", std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) r.Fail("", "top level must be an object");

    auto data = std::make_shared<SkeletonData>();
    const size_t dot = fileName.find_last_of('.');
    const size_t slash = fileName.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Takes the part between the last slash and the last dot: "rigs/hero.json" gives "hero". A dot
    // before the slash belongs to a folder, so "v1.2/hero" also gives "hero" and not an odd slice.
    data->name = fileName.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
    data->scale = r.Number(root, "scale", 1.0f, "");
    if (!(data->scale > 0.0f)) r.Fail("scale", "must be positive");

    const Json& bones = r.Array(root, "bones", "");
    if (bones.empty()) r.Fail("bones", "a skeleton needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        const std::string p = "bones[" + std::to_string(i) + "]";
        const Json& b = bones[i];
        if (!b.is_object()) r.Fail(p, "must be an object");
        BoneData bd;
        bd.index = static_cast<int>(i);
        bd.name = r.String(b, "name", p, true);
        const std::string bp = "bones." + bd.name;
        if (bd.name.empty()) r.Fail(p, "name must not be empty");
        // Must run before the push below, or each bone would find itself.
        if (data->FindBoneIndex(bd.name) >= 0) r.Fail(bp, "bone name used twice");
        const std::string parent = r.String(b, "parent", bp, false);
        if (!parent.empty()) {
            // Only bones already pushed can be found, so a parent's index is lower than its
            // child's and neither cycles nor a bone that is its own parent can occur.
            // Skeleton::UpdateWorldTransform needs this order.
            bd.parent = data->FindBoneIndex(parent);
            if (bd.parent < 0) r.Fail(bp, "parent \"" + parent + "\" is not a bone listed before it");
        }
        bd.x = r.Number(b, "x", 0.0f, bp);
        bd.y = r.Number(b, "y", 0.0f, bp);
        bd.rotation = r.Number(b, "rotation", 0.0f, bp);
        bd.scaleX = r.Number(b, "scaleX", 1.0f, bp);
        bd.scaleY = r.Number(b, "scaleY", 1.0f, bp);
        bd.length = r.Number(b, "length", 0.0f, bp);
        data->bones.push_back(std::move(bd));
    }

    const Json& slots = r.Array(root, "slots", "");
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string p = "slots[" + std::to_string(i) + "]";
        const Json& s = slots[i];
        if (!s.is_object()) r.Fail(p, "must be an object");
        SlotData sd;
        // The index is also the draw order, because AppendMesh and AppendQuads walk the slots from
        // first to last.
        sd.index = static_cast<int>(i);
        sd.name = r.String(s, "name", p, true);
        const std::string sp = "slots." + sd.name;
        if (sd.name.empty()) r.Fail(p, "name must not be empty");
        if (data->FindSlotIndex(sd.name) >= 0) r.Fail(sp, "slot name used twice");
        const std::string bone = r.String(s, "bone", sp, true);
        sd.bone = data->FindBoneIndex(bone);
        if (sd.bone < 0) r.Fail(sp, "unknown bone \"" + bone + "\"");
        sd.color = r.ColorField(s, "color", Color::White(), sp);
        sd.attachment = r.String(s, "attachment", sp, false);
        data->slots.push_back(std::move(sd));
    }

    // "default" always exists and comes first, whatever order the file uses.
    const Json& skins = r.Object(root, "skins", "");
    auto defaultSkin = std::make_unique<SkinData>();
    defaultSkin->name = kDefaultSkin;
    data->skins.push_back(std::move(defaultSkin));
    for (const auto& [skinName, skinJson] : skins.items()) {
        const std::string kp = "skins." + skinName;
        if (!skinJson.is_object()) r.Fail(kp, "must be an object");
        // A "default" entry in the file fills the skin created above instead of adding a second
        // one of that name.
        SkinData* skin = skinName == kDefaultSkin ? data->skins.front().get() : nullptr;
        if (!skin) {
            // Skins are held by unique_ptr, so `skin` and the pointers that skeletons keep do not
            // move when the vector grows.
            data->skins.push_back(std::make_unique<SkinData>());
            skin = data->skins.back().get();
            skin->name = skinName;
        }
        // One list for each slot, so the slot index found below can be used directly.
        skin->slotAttachments.resize(data->slots.size());
        for (const auto& [slotName, attachments] : skinJson.items()) {
            const std::string sp = kp + "." + slotName;
            const int slot = data->FindSlotIndex(slotName);
            if (slot < 0) r.Fail(sp, "unknown slot");
            if (!attachments.is_object()) r.Fail(sp, "must be an object of attachments");
            for (const auto& [attName, attJson] : attachments.items()) {
                const std::string ap = sp + "." + attName;
                auto att = std::make_unique<VectorAttachment>();
                att->name = attName;
                ReadAttachment(r, attJson, ap, att->mesh);
                // The skin lists a plain pointer while data->attachments owns the object. Moving
                // the unique_ptr on the next line does not move the attachment, but get() has to
                // come before that move.
                skin->slotAttachments[static_cast<size_t>(slot)].push_back(att.get());
                data->attachments.push_back(std::move(att));
            }
        }
    }
    // Covers a file that has no "default" entry, whose skin would otherwise have no slot lists at
    // all.
    data->skins.front()->slotAttachments.resize(data->slots.size());
    for (const SlotData& s : data->slots) {
        if (s.attachment.empty()) continue;
        // GetAttachment falls back to the default skin, so a setup attachment found there can be
        // shown whichever skin is active.
        if (!data->defaultSkin()->Find(s.index, s.attachment))
            r.Fail("slots." + s.name, "setup attachment \"" + s.attachment + "\" is not in the default skin");
    }

    // Read last, because the timelines name bones, slots and attachments from the sections above.
    for (const auto& [animName, animJson] : r.Object(root, "animations", "").items()) {
        data->animations.push_back(ReadAnimation(r, *data, animName, animJson, "animations." + animName));
    }
    return data;
}

// Throws SkeletonLoadError for an unreadable file as well as for bad content, and touches neither
// the cache nor the log. That lets both Get and the ParseAhead jobs use it.
std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const size_t slash = path.find_last_of('/');
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!in) throw SkeletonLoadError(fileName + ": cannot be read (" + path + ")");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(fileName, text.str());
}

// Returns null for a skeleton that failed to load. The failure is remembered, so the file is not
// tried again until ClearCache.
std::shared_ptr<const SkeletonData> SkeletonData::Get(const std::string& skeletonName) {
    auto& cache = Cache();
    if (auto it = cache.find(skeletonName); it != cache.end()) return it->second;
    AheadSkeletons& ahead = Ahead();
    for (size_t i = 0; i < ahead.entries.size(); ++i) {
        // A taken entry has already given up its data, so it is passed over.
        if (ahead.entries[i].name != skeletonName || ahead.entries[i].taken) continue;
        TakeAhead(i);
        // TakeAhead has just made sure that this key exists, so the lookup does not add an empty
        // one.
        return cache[skeletonName];
    }
    std::shared_ptr<const SkeletonData> data;
    std::string error;
    try {
        data = LoadFile(DirectoryStorage() + "/" + skeletonName + ".json");
    } catch (const SkeletonLoadError& e) {
        error = e.what();
    }
    Remember(skeletonName, data, error);
    return data;
}

// Starts loading and returns without collecting results; Get takes them one by one, or FinishAhead
// takes them all.
void SkeletonData::ParseAhead(const std::vector<std::string>& skeletonNames, int threads) {
    AheadSkeletons& ahead = Ahead();
    // A new batch ends the previous one. Results of that batch not yet taken are lost, and Get
    // loads those names from disk when asked.
    ahead.Drop();
    // Names already cached are skipped, remembered failures included.
    for (const std::string& name : skeletonNames)
        if (!Cache().count(name)) ahead.entries.push_back({name, DirectoryStorage() + "/" + name + ".json", nullptr, {}, false});
    std::vector<std::function<void()>> jobs;
    // A second loop, so that the vector has reached its final size before a job captures a
    // reference into it. Capturing while pushing would leave references dangling after a
    // reallocation.
    for (AheadSkeletons::Entry& entry : ahead.entries) {
        jobs.emplace_back([&entry] {
            try {
                entry.data = LoadFile(entry.path);
            } catch (const std::exception& e) {
                // The error is kept as text because an exception cannot leave the job for the
                // calling thread by itself. TakeAhead passes it on to be logged.
                entry.error = e.what();
            }
        });
    }
    ahead.work.Start(std::move(jobs), threads);
}

// Takes the entries in the order they were listed, waiting for each as needed, so failures are
// logged in that order and not in the order the jobs end.
void SkeletonData::FinishAhead() {
    for (size_t i = 0; i < Ahead().entries.size(); ++i) TakeAhead(i);
}

void SkeletonData::SetDirectory(const std::string& directory) {
    // The cache is left alone: skeletons already loaded keep being returned under their names
    // until ClearCache. Setting the same folder again keeps the loading batch.
    if (directory != DirectoryStorage()) Ahead().Drop();  // those came from the old folder
    DirectoryStorage() = directory;
}

// Empty until a load has failed.
const std::string& SkeletonData::LastFailure() { return LastFailureStorage(); }

const std::string& SkeletonData::Directory() { return DirectoryStorage(); }

// Skeletons in use stay alive through their own shared_ptr, and the next Get of a name makes a
// separate new copy. Names that failed before get another try.
void SkeletonData::ClearCache() {
    Ahead().Drop();
    Cache().clear();
}

}  // namespace gb
