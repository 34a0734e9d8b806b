/*
 * Turns the JSON text of a sprite file into Sprite objects whose shapes are already flattened to
 * triangles. ParseFile hands each sprite to ParseSprite, which reads the sprite's own fields and
 * lets ParseShape append one shape after another to the same triangle list. Rings are built here,
 * while the other shapes go through VectorShape. The field readers throw a FieldError with the
 * path of the bad value, and ParseFile catches it per sprite, so a bad field costs that sprite and
 * not its neighbours.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/system/Json.h"
#include "platform/render/TextLayout.h"
#include "platform/render/VectorShape.h"

namespace gb {

namespace {

constexpr float kPi = 3.14159265358979f;
// 72 segments span 5 degrees each and take 6 vertices each, so one band of a ring adds 432
// vertices.
constexpr int kRingSegments = 72;
constexpr int kDefaultStarCorners = 5;
constexpr float kDefaultStarInnerRatio = 0.5f;

// A problem at one field of one sprite; carries the path to it.
struct FieldError : std::runtime_error {
    std::string field;
    FieldError(std::string f, const std::string& what) : std::runtime_error(what), field(std::move(f)) {}
};

// A key read by ParseSprite has to be listed here, and one read by ParseShape in the list below. A
// key left out would still be read, but also reported as unknown, which makes ParseFile return
// false.
const char* const kSpriteKeys[] = {"name", "size", "pivot", "pixelsPerUnit", "border", "shapes"};
const char* const kShapeKeys[] = {"type",     "points",       "width",    "height",        "radius",
                                  "cornerRadius", "innerRadius", "corners", "thickness",   "offset",
                                  "rotation", "scale",        "fill",     "gradient",      "gradientFrom",
                                  "gradientTo", "outline",    "outlineColor"};

// N is deduced from the array, so a list can grow without a count to update. The shape list is
// shared by all shape types, so a radius on a polygon passes without a warning.
template <size_t N>
void CheckKeys(const Json& j, const char* const (&known)[N], const std::string& path,
               std::vector<std::string>* warnings) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const bool ok = std::find_if(std::begin(known), std::end(known),
                                     [&](const char* k) { return it.key() == k; }) != std::end(known);
        if (!ok && warnings) warnings->push_back(path + "." + it.key() + ": unknown field (ignored)");
    }
}

// Only an absent key gives the fallback; a value of the wrong type throws. The finite check comes
// after the conversion to float, which turns a number such as 1e39 into infinity.
float Number(const Json& j, const char* key, const std::string& path, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) throw FieldError(path + "." + key, "expected a number");
    const float v = it->get<float>();
    if (!std::isfinite(v)) throw FieldError(path + "." + key, "expected a finite number");
    return v;
}

// Takes the value itself rather than a key, so that polygon points can use it with an indexed
// field such as "points[3]".
glm::vec2 Vec2(const Json& v, const std::string& field) {
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    throw FieldError(field, "expected [x, y]");
}

glm::vec2 Vec2(const Json& j, const char* key, const std::string& path, glm::vec2 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    return Vec2(*it, path + "." + key);
}

Color ColorField(const Json& j, const char* key, const std::string& path, Color fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    Color c;
    if (!it->is_string() || !TextLayout::ParseColor(it->get<std::string>(), &c))
        throw FieldError(path + "." + key, "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
    return c;
}

// The fallback is checked as well, so passing 0 makes a field required: a ring without a radius
// gets 0 and fails with "is missing", while a written 0 fails with "must be above 0".
float Positive(const Json& j, const char* key, const std::string& path, float fallback) {
    const float v = Number(j, key, path, fallback);
    if (v <= 0.0f) throw FieldError(path + "." + key, j.contains(key) ? "must be above 0" : "is missing");
    return v;
}

Color LerpColor(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// An annulus with the same fill, gradient and outline rules as the other
// shapes; the tessellator has no holes, and frames around round buttons need one.
void AppendRing(const VectorShapeDef& def, float outer, float thickness, std::vector<Vertex2D>& out) {
    // A thickness of the radius or more leaves no hole and gives a full disc. Otherwise a radius
    // of 40 and a thickness of 10 give an inner radius of 30.
    const float inner = std::max(0.0f, outer - thickness);
    const float a = glm::radians(def.rotation), c = std::cos(a), s = std::sin(a);
    // Scale, then rotation, then offset: an uneven scale stretches along the shape's own axes, and
    // the offset is neither scaled nor turned.
    auto place = [&](glm::vec2 p) {
        p *= def.scale;
        return glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y) + def.offset;
    };
    auto colourAt = [&](glm::vec2 p) {
        if (!def.gradient) return def.fill;
        // Measured before the point is placed, so the gradient turns with the shape. With an outer
        // radius of 40, y = -40 gives 0 (fill), y = 0 gives 0.5 and y = 40 gives 1
        // (gradientColor).
        const float t = std::clamp((p.y + outer) / (2.0f * outer), 0.0f, 1.0f);
        return LerpColor(def.fill, def.gradientColor, t);
    };
    // Each segment is a quad between the two radii, split into two triangles that share the
    // corners 0 and 2. With r0 at 0 the corners 0 and 3 meet in the centre and the second triangle
    // has no area.
    auto band = [&](float r0, float r1, bool outline) {
        for (int i = 0; i < kRingSegments; ++i) {
            const float t0 = 2.0f * kPi * static_cast<float>(i) / kRingSegments;
            const float t1 = 2.0f * kPi * static_cast<float>(i + 1) / kRingSegments;
            const glm::vec2 d0(std::cos(t0), std::sin(t0)), d1(std::cos(t1), std::sin(t1));
            const glm::vec2 p[4] = {d0 * r0, d0 * r1, d1 * r1, d1 * r0};
            Vertex2D v[4];
            for (int k = 0; k < 4; ++k) v[k] = {place(p[k]), outline ? def.outlineColor : colourAt(p[k]), {}};
            out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        }
    };
    // The outline lies outside the fill on both edges: radii 30 and 40 with a width of 4 give
    // bands from 40 to 44 and from 26 to 30. Without a hole there is no inner edge to outline.
    if (def.outlineWidth > 0.0f) {
        band(outer, outer + def.outlineWidth, true);
        if (inner > 0.0f) band(std::max(0.0f, inner - def.outlineWidth), inner, true);
    }
    band(inner, outer, false);
}

// Resolves the indices into plain vertices, three per triangle, since a sprite keeps no index
// list: a quad of 4 positions and 6 indices adds 6 vertices.
void AppendMesh(const VectorMesh& mesh, std::vector<Vertex2D>& out) {
    for (uint16_t i : mesh.indices) out.push_back({mesh.positions[i], mesh.colors[i], {}});
}

// Reads the fields common to all shapes first, then those of the given type, and appends the
// triangles to out. Shapes listed later land further back in out, which is what puts them on top.
void ParseShape(const Json& j, const std::string& path, std::vector<Vertex2D>& out,
                std::vector<std::string>* warnings) {
    if (!j.is_object()) throw FieldError(path, "expected an object");
    CheckKeys(j, kShapeKeys, path, warnings);
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) throw FieldError(path + ".type", "missing or not a string");
    const std::string type = typeIt->get<std::string>();

    VectorShapeDef def;
    def.offset = Vec2(j, "offset", path, {0.0f, 0.0f});
    def.rotation = Number(j, "rotation", path, 0.0f);
    // A single number scales both axes alike. Anything else goes to Vec2, which gives 1, 1 for a
    // missing key and throws for a malformed one.
    if (auto it = j.find("scale"); it != j.end() && it->is_number())
        def.scale = glm::vec2(it->get<float>());
    else
        def.scale = Vec2(j, "scale", path, {1.0f, 1.0f});
    def.fill = ColorField(j, "fill", path, Color::White());
    if (j.contains("gradient")) {
        def.gradient = true;
        def.gradientColor = ColorField(j, "gradient", path, def.fill);
        // One explicit end is enough to switch the automatic gradient off; the end not given then
        // defaults to (0, 0) for the start or (0, 1) for the finish.
        if (j.contains("gradientFrom") || j.contains("gradientTo")) {
            def.gradientAuto = false;
            def.gradientFrom = Vec2(j, "gradientFrom", path, {0.0f, 0.0f});
            def.gradientTo = Vec2(j, "gradientTo", path, {0.0f, 1.0f});
        }
    }
    def.outlineWidth = Number(j, "outline", path, 0.0f);
    if (def.outlineWidth < 0.0f) throw FieldError(path + ".outline", "must not be negative");
    def.outlineColor = ColorField(j, "outlineColor", path, def.outlineColor);

    if (type == "ring") {
        const float radius = Positive(j, "radius", path, 0.0f);
        const float thickness = Positive(j, "thickness", path, 0.0f);
        AppendRing(def, radius, thickness, out);
        return;
    }
    if (type == "polygon") {
        def.type = VectorShapeType::Polygon;
        auto it = j.find("points");
        if (it == j.end() || !it->is_array()) throw FieldError(path + ".points", "expected a list of [x, y]");
        for (size_t i = 0; i < it->size(); ++i)
            def.points.push_back(Vec2((*it)[i], path + ".points[" + std::to_string(i) + "]"));
    } else if (type == "star") {
        def.type = VectorShapeType::Polygon;
        const float radius = Positive(j, "radius", path, 0.0f);
        const float innerRadius = Positive(j, "innerRadius", path, radius * kDefaultStarInnerRatio);
        // The cast drops the fraction before the check, so 5.9 counts as 5 and 2.9 is rejected as
        // 2.
        const int corners = static_cast<int>(Number(j, "corners", path, kDefaultStarCorners));
        if (corners < 3) throw FieldError(path + ".corners", "needs at least 3");
        // Outer and inner points alternate counter-clockwise from the top. Five corners give 10
        // points 36 degrees apart: the first at 90 degrees on the outer radius, the next at 126 on
        // the inner one.
        for (int i = 0; i < corners * 2; ++i) {
            const float a = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(corners);
            const float r = (i % 2 == 0) ? radius : innerRadius;
            def.points.push_back({std::cos(a) * r, std::sin(a) * r});
        }
    } else if (type == "ellipse" || type == "capsule" || type == "roundedRect") {
        def.type = type == "ellipse" ? VectorShapeType::Ellipse
                   : type == "capsule" ? VectorShapeType::Capsule
                                       : VectorShapeType::RoundedRect;
        // The radius only supplies defaults here: 30 alone gives 60 by 60, and adding a width of
        // 100 gives 100 by 60. With neither a radius nor a width, Positive reports the width as
        // missing.
        const float radius = Number(j, "radius", path, 0.0f);
        def.width = Positive(j, "width", path, radius * 2.0f);
        def.height = Positive(j, "height", path, radius * 2.0f);
        def.cornerRadius = Number(j, "cornerRadius", path, 0.0f);
    } else {
        throw FieldError(path + ".type",
                         "unknown shape \"" + type + "\" (polygon, ellipse, capsule, roundedRect, star, ring)");
    }
    VectorMesh mesh;
    std::string why;
    if (!VectorShape::Tessellate(def, mesh, &why)) throw FieldError(path, why);
    AppendMesh(mesh, out);
}

// Builds the sprite completely before returning it, so an exception from any field or shape
// discards it whole. An empty path means the sprite is the top of the file; its fields are then
// reported under "sprite".
std::unique_ptr<Sprite> ParseSprite(const Json& j, const std::string& path, const std::string& fileLabel,
                                    std::vector<std::string>* warnings) {
    if (!j.is_object()) throw FieldError(path.empty() ? "(top)" : path, "expected a sprite object");
    const std::string at = path.empty() ? std::string("sprite") : path;
    CheckKeys(j, kSpriteKeys, at, warnings);
    auto sprite = std::make_unique<Sprite>();
    sprite->file = fileLabel;
    auto nameIt = j.find("name");
    if (nameIt == j.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
        throw FieldError(at + ".name", "missing or empty");
    sprite->name = nameIt->get<std::string>();
    sprite->size = Vec2(j, "size", at, sprite->size);
    if (sprite->size.x <= 0.0f || sprite->size.y <= 0.0f) throw FieldError(at + ".size", "must be above 0");
    sprite->pivot = Vec2(j, "pivot", at, sprite->pivot);
    sprite->pixelsPerUnit = Positive(j, "pixelsPerUnit", at, sprite->pixelsPerUnit);
    if (auto it = j.find("border"); it != j.end()) {
        if (it->is_number()) {
            sprite->border = glm::vec4(it->get<float>());
        } else if (it->is_array() && it->size() == 4 &&
                   std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); })) {
            sprite->border = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                              (*it)[3].get<float>()};
        } else {
            throw FieldError(at + ".border", "expected a number or [left, top, right, bottom]");
        }
        // Checked after both forms have been read, so a single negative number is refused like a
        // negative entry in the list.
        if (sprite->border.x < 0 || sprite->border.y < 0 || sprite->border.z < 0 || sprite->border.w < 0)
            throw FieldError(at + ".border", "must not be negative");
    }
    auto shapes = j.find("shapes");
    if (shapes == j.end() || !shapes->is_array() || shapes->empty())
        throw FieldError(at + ".shapes", "expected a non-empty list of shapes");
    for (size_t i = 0; i < shapes->size(); ++i)
        ParseShape((*shapes)[i], at + ".shapes[" + std::to_string(i) + "]", sprite->triangles, warnings);

    // The start values are inverted so that the first vertex replaces both. The bounds come from
    // the finished triangles and so include outlines, rotation and offsets.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const Vertex2D& v : sprite->triangles) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    sprite->meshMin = lo;
    sprite->meshMax = hi;
    return sprite;
}

}  // namespace

// Problems are gathered even when errors is null, because the return value depends on them. An
// unknown field alone makes the result false although its sprite is still appended, so false does
// not mean that out is unchanged.
bool Sprite::ParseFile(const std::string& text, const std::string& fileLabel,
                       std::vector<std::unique_ptr<Sprite>>& out, std::vector<std::string>* errors) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const std::exception& e) {
        if (errors) errors->push_back(fileLabel + ": not valid JSON: " + e.what());
        return false;
    }
    std::vector<std::string> problems;
    auto parseOne = [&](const Json& j, const std::string& path) {
        // FieldError derives from std::exception, so it must be caught first or the path to the
        // field would be lost from the message.
        try {
            out.push_back(ParseSprite(j, path, fileLabel, &problems));
        } catch (const FieldError& e) {
            problems.push_back(e.field + ": " + e.what());
        } catch (const std::exception& e) {
            problems.push_back((path.empty() ? std::string("sprite") : path) + ": " + e.what());
        }
    };
    // The "sprites" key decides the form of the file: with it the value must be a list, without it
    // the whole document is read as one sprite. An empty list is valid and adds nothing.
    if (root.is_object() && root.contains("sprites")) {
        const Json& list = root["sprites"];
        if (!list.is_array()) {
            problems.push_back("sprites: expected a list");
        } else {
            for (size_t i = 0; i < list.size(); ++i) parseOne(list[i], "sprites[" + std::to_string(i) + "]");
        }
    } else {
        parseOne(root, "");
    }
    if (errors)
        for (const std::string& p : problems) errors->push_back(fileLabel + ": " + p);
    return problems.empty();
}

}  // namespace gb
