// The enemies of the snow stage must stand out from the snow they fight on:
// each rig, drawn in its setup pose, against the snow of the near hills and
// of the ground in each of the stage's looks, by the luminance contrast
// ratio that legibility guides use ((L1 + 0.05) / (L2 + 0.05)), at least
// 1.8, which a white-furred yeti (about 1.2 on the blizzard look) misses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationState.h"
#include "platform/animation/Skeleton.h"

namespace gb {
namespace {

constexpr int kSnowStage = 3;

nlohmann::json Read(const std::string& relative) {
    std::ifstream in(std::string(GB_ASSETS_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

float Linear(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(float r, float g, float b) { return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b); }
float Luminance(const std::string& hex) {
    const auto channel = [&](size_t i) { return static_cast<float>(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.0f; };
    return Luminance(channel(1), channel(3), channel(5));
}
float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// What a backdrop layer shows at the fighting line: the last shape drawn
// across its whole width (the snow cover laid over the layer's base), as the
// mean of its gradient's ends.
float FrontSnow(const nlohmann::json& sprite) {
    const float width = sprite["size"][0].get<float>();
    float luminance = -1.0f;
    for (const auto& shape : sprite["shapes"]) {
        if (!shape.contains("points")) continue;
        float lo = 1e9f, hi = -1e9f;
        for (const auto& p : shape["points"]) lo = std::min(lo, p[0].get<float>()), hi = std::max(hi, p[0].get<float>());
        if (hi - lo < 0.95f * width) continue;
        const std::string fill = shape.value("fill", "#000000");
        luminance = 0.5f * (Luminance(fill) + Luminance(shape.value("gradient", fill)));
    }
    return luminance;
}

// The mean luminance of a rig as drawn: its setup pose's triangles painted
// in order onto a grid, averaged over the cells it covers.
float RigLuminance(const std::shared_ptr<const SkeletonData>& data) {
    Skeleton skeleton(data);
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    std::vector<Vertex2D> mesh;
    skeleton.AppendMesh(mesh, glm::mat4(1.0f));
    if (mesh.empty()) return -1.0f;
    glm::vec2 lo = mesh[0].position, hi = lo;
    for (const Vertex2D& v : mesh) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    constexpr int kCells = 160;
    const float cell = std::max(hi.x - lo.x, hi.y - lo.y) / kCells;
    struct Px { float r = 0, g = 0, b = 0, a = 0; };
    std::vector<Px> grid(kCells * kCells);
    for (size_t t = 0; t + 2 < mesh.size(); t += 3) {
        const Vertex2D &v0 = mesh[t], &v1 = mesh[t + 1], &v2 = mesh[t + 2];
        const float area = (v1.position.x - v0.position.x) * (v2.position.y - v0.position.y) -
                           (v2.position.x - v0.position.x) * (v1.position.y - v0.position.y);
        if (std::fabs(area) < 1e-9f) continue;
        for (int y = 0; y < kCells; ++y)
            for (int x = 0; x < kCells; ++x) {
                const glm::vec2 p = lo + glm::vec2((x + 0.5f) * cell, (y + 0.5f) * cell);
                const auto edge = [&](const Vertex2D& a, const Vertex2D& b) {
                    return ((b.position.x - a.position.x) * (p.y - a.position.y) -
                            (p.x - a.position.x) * (b.position.y - a.position.y)) / area;
                };
                const float w0 = edge(v1, v2), w1 = edge(v2, v0), w2 = edge(v0, v1);
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const Color c(v0.color.r * w0 + v1.color.r * w1 + v2.color.r * w2,
                              v0.color.g * w0 + v1.color.g * w1 + v2.color.g * w2,
                              v0.color.b * w0 + v1.color.b * w1 + v2.color.b * w2,
                              v0.color.a * w0 + v1.color.a * w1 + v2.color.a * w2);
                Px& px = grid[static_cast<size_t>(y * kCells + x)];
                px.r = px.r * (1 - c.a) + c.r * c.a;
                px.g = px.g * (1 - c.a) + c.g * c.a;
                px.b = px.b * (1 - c.a) + c.b * c.a;
                px.a = px.a * (1 - c.a) + c.a;
            }
    }
    double sum = 0.0;
    int covered = 0;
    for (const Px& px : grid)
        if (px.a > 0.5f) sum += Luminance(px.r / px.a, px.g / px.a, px.b / px.a), ++covered;
    return covered ? static_cast<float>(sum / covered) : -1.0f;
}

TEST(SnowContrast, EveryEnemyOfTheSnowStageStandsOutFromTheSnow) {
    const nlohmann::json stage = Read("backgrounds/stage" + std::to_string(kSnowStage) + ".json");
    const nlohmann::json sprites = Read("backgrounds/sprites/stage" + std::to_string(kSnowStage) + ".json");
    const nlohmann::json index = Read("skeletons/enemies/enemies_index.json");
    ASSERT_FALSE(stage.is_discarded() || sprites.is_discarded() || index.is_discarded());
    auto sprite = [&](const std::string& name) {
        for (const auto& s : sprites["sprites"])
            if (s.value("name", "") == name) return s;
        return nlohmann::json();
    };

    // Per look, the darker of the near hills' and the ground's snow: the
    // harder case for an enemy drawn darker than the snow.
    std::vector<float> snow;
    for (size_t look = 0; look < stage["looks"].size(); ++look) {
        float darkest = 2.0f;
        for (const auto& layer : stage["layers"]) {
            const std::string name = layer.value("name", "");
            if (name != "Near" && name != "Ground") continue;
            const nlohmann::json s = sprite(layer["materials"][look]["sprite"].get<std::string>());
            ASSERT_TRUE(s.is_object()) << name << " of look " << look;
            darkest = std::min(darkest, FrontSnow(s));
        }
        ASSERT_LT(darkest, 1.5f) << "look " << look << " has no near or ground layer";
        snow.push_back(darkest);
    }
    ASSERT_EQ(snow.size(), 2u);

    int enemies = 0;
    for (const auto& [type, entry] : index["types"].items()) {
        if (entry.value("stage", 0) != kSnowStage) continue;
        ++enemies;
        const auto data = SkeletonData::LoadFile(std::string(GB_ASSETS_DIR) + "/skeletons/" + entry["file"].get<std::string>());
        ASSERT_TRUE(data) << type;
        const float rig = RigLuminance(data);
        ASSERT_GE(rig, 0.0f) << type;
        for (size_t look = 0; look < snow.size(); ++look)
            EXPECT_GE(Contrast(rig, snow[look]), 1.8f)
                << type << " (" << entry.value("name", "") << ", luminance " << rig << ") on the snow of look " << look
                << " (luminance " << snow[look] << ")";
    }
    EXPECT_GE(enemies, 3);
}

}  // namespace
}  // namespace gb
