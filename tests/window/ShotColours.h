// Looking for things in screenshots by the colours their art files paint
// with: rigs (skeleton skins) and UI sprites.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/system/Geometry.h"
#include "platform/window/RendererTypes.h"
#include "window/PngImage.h"

namespace gbtest {

/// The JSON in `path`, or a discarded value when it is missing or broken.
nlohmann::json ReadJson(const std::string& path);
/// Every "#rrggbb" string anywhere under `j`.
void CollectColours(const nlohmann::json& j, std::set<std::string>& out);
/// "#rrggbb" (or "#rrggbbaa", alpha ignored) as an opaque colour.
gb::Color FromHex(const std::string& hex);
/// The colours the default skin of the skeleton file (under assets/skeletons/) paints with.
std::set<std::string> RigColours(const std::string& file);
/// The colours of one sprite of a UI sprite file (under assets/ui/).
std::set<std::string> SpriteColours(const std::string& file, const std::string& sprite);
/// The colour as painted, or under the dark overlay big skills lay over the world.
bool ShowsColour(const gb::Color& pixel, const gb::Color& colour, float tolerance);
/// How many of `mine` (leaving out those `other` shares) show on at least
/// eight pixels of rows y0..y1.
int ColoursSeen(const PngImage& png, const std::set<std::string>& mine, const std::set<std::string>& other, int y0,
                int y1);
/// The same, counting only pixels outside every one of `hidden` (window pixels).
int ColoursSeen(const PngImage& png, const std::set<std::string>& mine, const std::set<std::string>& other, int y0,
                int y1, const std::vector<gb::Rect>& hidden);

/// The body of a bar sprite's main capsule: a vertical gradient from
/// `from` to `to`, so its pixels lie on the line between the two.
struct Gradient {
    gb::Color from, to;
    bool Holds(const gb::Color& p) const;
};
/// The gradient of the first shape of a sprite of assets/ui/bars.json
/// (transparent ends when there is none).
Gradient BarGradient(const std::string& sprite);

}  // namespace gbtest
