/*
 * Turns a stage's backdrop JSON into a BackdropLayout and lists what is wrong with it. Load logs
 * each problem that Check finds as a warning and still succeeds, so only a missing or unparsable
 * file makes it fail. Check and ToMaterial both go through ParseTint, so a tint reported as bad is
 * the same one that ends up white.
 */
#include "world/BackdropLayout.h"

#include <cctype>
#include <cstdlib>

#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

bool BackdropLayout::Load(const Storage& storage, int stage, BackdropLayout& out) {
    // Stages count from 0 in code and from 1 in file names: stage 0 reads backgrounds/stage1.json.
    const std::string path = "backgrounds/stage" + std::to_string(stage + 1) + ".json";
    auto text = storage.ReadPacked(path);
    if (!text) {
        Log::Error("Backdrop layout missing: ", path);
        return false;
    }
    std::string error;
    BackdropLayout layout;
    if (!ParseJson(*text, layout, &error)) {
        Log::Error("Backdrop layout ", path, " unreadable: ", error);
        return false;
    }
    for (const std::string& problem : layout.Check()) Log::Warning("Backdrop layout ", path, ": ", problem);
    out = std::move(layout);
    return true;
}

std::vector<std::string> BackdropLayout::Check() const {
    std::vector<std::string> problems;
    if (looks.size() < static_cast<size_t>(kLookCount))
        problems.push_back("has " + std::to_string(looks.size()) + " looks, needs " + std::to_string(kLookCount));
    if (layers.empty()) problems.push_back("has no layers");
    for (const BackdropLayerDef& layer : layers) {
        const std::string at = "layer \"" + layer.name + "\"";
        if (layer.type != "strip" && layer.type != "drift")
            problems.push_back(at + ": unknown type \"" + layer.type + "\" (strip, drift)");
        if (layer.tiles < 1) problems.push_back(at + ": needs at least one tile");
        // Measured against the looks the file lists, not kLookCount: one look with one material
        // per layer is reported once, above, and not again for each layer.
        if (layer.materials.size() < looks.size())
            problems.push_back(at + ": " + std::to_string(layer.materials.size()) + " materials for " +
                               std::to_string(looks.size()) + " looks");
        for (const BackdropMaterialDef& m : layer.materials) {
            Color c;
            if (!ParseTint(m.tint, c)) problems.push_back(at + ": bad tint \"" + m.tint + "\"");
            if (m.sprite.empty()) problems.push_back(at + ": a material without a sprite");
        }
    }
    if (ambient.size() < looks.size())
        problems.push_back(std::to_string(ambient.size()) + " ambient entries for " + std::to_string(looks.size()) +
                           " looks");
    return problems;
}

bool BackdropLayout::ParseTint(const std::string& text, Color& out) {
    // Set before the tests because ToMaterial ignores the result and uses whatever colour is left
    // here.
    out = Color::White();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // strtoul alone would accept a sign or leading blanks and stop quietly at the first bad
    // character.
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    uint32_t rgba = static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
    // Six digits carry no alpha, so they move up a byte and become opaque: #336699 gives
    // 0x336699FF.
    if (text.size() == 7) rgba = (rgba << 8) | 0xFFu;
    out = Color::FromHex(rgba);
    return true;
}

TileMaterial BackdropLayout::ToMaterial(const BackdropMaterialDef& def) {
    TileMaterial m;
    m.sprite = def.sprite;
    ParseTint(def.tint, m.tint);
    return m;
}

}  // namespace gb
