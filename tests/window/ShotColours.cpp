#include "window/ShotColours.h"

#include <fstream>
#include <sstream>

#include "app/GameScene.h"

namespace gbtest {

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

void CollectColours(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() == 7 && s[0] == '#') out.insert(s);
    } else if (j.is_structured()) {
        for (const auto& item : j) CollectColours(item, out);
    }
}

gb::Color FromHex(const std::string& hex) {
    const unsigned v = static_cast<unsigned>(std::stoul(hex.substr(1, 6), nullptr, 16));
    return gb::Color(((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1.0f);
}

std::set<std::string> RigColours(const std::string& file) {
    std::set<std::string> colours;
    const auto rig = ReadJson(std::string(GB_ASSETS_DIR) + "/skeletons/" + file);
    if (!rig.is_discarded()) CollectColours(rig["skins"]["default"], colours);
    return colours;
}

std::set<std::string> SpriteColours(const std::string& file, const std::string& sprite) {
    std::set<std::string> colours;
    const auto j = ReadJson(std::string(GB_ASSETS_DIR) + "/ui/" + file);
    if (!j.is_discarded())
        for (const auto& entry : j["sprites"])
            if (entry.value("name", "") == sprite) CollectColours(entry, colours);
    return colours;
}

bool ShowsColour(const gb::Color& p, const gb::Color& c, float tolerance) {
    const gb::Color o = gb::GameScene::kDarkOverlay;
    const gb::Color dark(c.r + (o.r - c.r) * o.a, c.g + (o.g - c.g) * o.a, c.b + (o.b - c.b) * o.a, 1.0f);
    return Near(p, c, tolerance) || Near(p, dark, tolerance);
}

int ColoursSeen(const PngImage& png, const std::set<std::string>& mine, const std::set<std::string>& other, int y0,
                int y1) {
    int seen = 0;
    for (const std::string& hex : mine) {
        if (other.count(hex)) continue;
        const gb::Color c = FromHex(hex);
        if (png.Count(0, y0, png.width, y1, [&](const gb::Color& p) { return ShowsColour(p, c, 0.03f); }) >= 8) ++seen;
    }
    return seen;
}

}  // namespace gbtest
