/*
 * Gathers the hex colours that art files use and looks for them in screenshots. JSON files are
 * read into sets of colour strings, and ColoursSeen turns those into colours and scans rows of the
 * picture for them. Bar sprites are matched against a gradient instead. Both ways of matching go
 * through ShowsColour, so art dimmed by the game's dark overlay still counts.
 */
#include "window/ShotColours.h"

#include <fstream>
#include <sstream>

#include "app/GameScene.h"

namespace gbtest {

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad text gives a discarded value. A missing file ends up the
    // same way, as its empty text isn't valid JSON.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

void CollectColours(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() == 7 && s[0] == '#') out.insert(s);
    } else if (j.is_structured()) {
        // Iterating over an object visits its values, so a colour used as a key isn't collected.
        for (const auto& item : j) CollectColours(item, out);
    }
}

gb::Color FromHex(const std::string& hex) {
    // For "#ff8000" this gives 0xff8000, which splits into 255, 128 and 0. Taking six digits drops
    // a trailing alpha; text that doesn't start with a hex digit there makes stoul throw.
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
    // Blends the colour towards the overlay by the overlay's alpha: at an alpha of 0.5 over black,
    // a channel of 0.8 would become 0.4.
    const gb::Color dark(c.r + (o.r - c.r) * o.a, c.g + (o.g - c.g) * o.a, c.b + (o.b - c.b) * o.a, 1.0f);
    return Near(p, c, tolerance) || Near(p, dark, tolerance);
}

int ColoursSeen(const PngImage& png, const std::set<std::string>& mine, const std::set<std::string>& other, int y0,
                int y1) {
    return ColoursSeen(png, mine, other, y0, y1, {});
}

int ColoursSeen(const PngImage& png, const std::set<std::string>& mine, const std::set<std::string>& other, int y0,
                int y1, const std::vector<gb::Rect>& hidden) {
    int seen = 0;
    for (const std::string& hex : mine) {
        // A colour both sets use can't tell which of the two is on screen.
        if (other.count(hex)) continue;
        const gb::Color c = FromHex(hex);
        int n = 0;
        // Both loops stop at the eighth match, which is enough to count the colour as seen.
        for (int y = y0; y < y1 && n < 8; ++y)
            for (int x = 0; x < png.width && n < 8; ++x) {
                const glm::vec2 p(static_cast<float>(x), static_cast<float>(y));
                bool under = false;
                for (const gb::Rect& r : hidden) under = under || r.Contains(p);
                if (!under && ShowsColour(png.At(x, y), c, 0.03f)) ++n;
            }
        if (n >= 8) ++seen;
    }
    return seen;
}

bool Gradient::Holds(const gb::Color& p) const {
    // Tries 17 evenly spaced colours. Even for a channel running from 0 to 1 they are 0.0625
    // apart, so a value in between is at most about 0.031 from a sample, within the 0.035
    // tolerance.
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f;
        const gb::Color c(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                          1.0f);
        if (ShowsColour(p, c, 0.035f)) return true;
    }
    return false;
}

Gradient BarGradient(const std::string& sprite) {
    const auto bars = ReadJson(std::string(GB_ASSETS_DIR) + "/ui/bars.json");
    // Zero alpha marks a gradient that wasn't found, since FromHex always returns an alpha of 1.
    Gradient g{gb::Color(0, 0, 0, 0), gb::Color(0, 0, 0, 0)};
    if (bars.is_discarded()) return g;
    for (const auto& entry : bars["sprites"])
        if (entry.value("name", "") == sprite && !entry["shapes"].empty()) {
            const auto& shape = entry["shapes"][0];
            g.from = FromHex(shape.value("fill", "#000000"));
            // A shape with no gradient entry gets its fill at both ends, which makes it a flat
            // colour.
            g.to = FromHex(shape.value("gradient", shape.value("fill", "#000000")));
        }
    return g;
}

}  // namespace gbtest
