/*
 * Keeps one optional colour per item grade, indexed by the grade's enum value, and fills the table
 * from a JSON object keyed by grade name. TintOf loads on first use, looks the grade up through
 * Peek and falls back to white with one warning. Load fetches the packed text and hands it to
 * LoadText. Both set loaded_ before they can fail, so a bad file is not read again on every
 * lookup.
 */
#include "data/ItemGradeTint.h"

#include <exception>

#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"
#include "platform/render/TextLayout.h"

namespace gb {

namespace {

constexpr std::string_view kGradeNames[] = {
    "",          "White1",    "White2",    "Green1",       "Green2",       "Violet1",      "Violet2",     "Red1",
    "Red2",      "Red3",      "RedUltra1", "RedUltra2",    "RedUltra3",    "Ultra1",       "Ultra2",      "Ultra3",
    "Orange1",   "Orange2",   "Orange3",   "OrangeUltra1", "OrangeUltra2", "OrangeUltra3",
};
// The array takes its length from the names, so a grade added before End without a name here stops
// the build. The order matters too, because a name's position is its grade's value.
static_assert(std::size(kGradeNames) == static_cast<size_t>(TypeItemDetail::End));

int IndexOf(TypeItemDetail grade) {
    const int i = static_cast<int>(grade);
    return (i > 0 && i < static_cast<int>(TypeItemDetail::End)) ? i : -1;
}

}  // namespace

ItemGradeTint& ItemGradeTint::Get() {
    static ItemGradeTint table;
    return table;
}

std::string_view ItemGradeTint::GradeName(TypeItemDetail grade) {
    const int i = IndexOf(grade);
    return i < 0 ? std::string_view() : kGradeNames[i];
}

std::optional<Color> ItemGradeTint::Peek(TypeItemDetail grade) const {
    const int i = IndexOf(grade);
    return i < 0 ? std::nullopt : tints_[i];
}

Color ItemGradeTint::TintOf(TypeItemDetail grade) {
    if (!loaded_ && Storage::Exists()) Load(Storage::Get());
    if (auto tint = Peek(grade)) return *tint;
    const int i = IndexOf(grade);
    // IndexOf never returns 0, which leaves slot 0 free here: all invalid values share it, and so
    // share a single warning.
    bool& reported = reported_[i < 0 ? 0 : i];
    if (!reported) {
        reported = true;
        Log::Warning("No tint for item grade ", static_cast<int>(grade), " (icon shown untinted)");
    }
    return Color::White();
}

bool ItemGradeTint::Load(const Storage& storage, const std::string& resourcePath) {
    loaded_ = true;
    auto text = storage.ReadPacked(resourcePath);
    if (!text) {
        Log::Error("Item grade tints unreadable: ", resourcePath);
        return false;
    }
    return LoadText(*text, resourcePath);
}

bool ItemGradeTint::LoadText(const std::string& text, const std::string& fileLabel) {
    loaded_ = true;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const std::exception& e) {
        Log::Error(fileLabel, ": not valid JSON: ", e.what());
        return false;
    }
    auto table = root.is_object() ? root.find("gradeTints") : root.end();
    if (!root.is_object() || table == root.end() || !table->is_object()) {
        Log::Error(fileLabel, ": gradeTints: missing or not an object of grade names to colours");
        return false;
    }
    bool ok = true;
    for (auto it = table->begin(); it != table->end(); ++it) {
        int index = -1;
        // Starts at 1 so that an empty key cannot match the blank name in slot 0.
        for (int i = 1; i < kGrades; ++i)
            if (kGradeNames[i] == it.key()) index = i;
        Color c;
        if (index < 0) {
            Log::Error(fileLabel, ": gradeTints.", it.key(), ": not an item grade");
            ok = false;
        } else if (!it->is_string() || !TextLayout::ParseColor(it->get<std::string>(), &c)) {
            Log::Error(fileLabel, ": gradeTints.", it.key(), ": expected a colour like \"#RRGGBB\"");
            ok = false;
        } else {
            // Loading does not empty the table first: a grade that the new text leaves out or
            // misspells keeps its earlier tint until Clear.
            tints_[index] = c;
            reported_[index] = false;
        }
    }
    return ok;
}

void ItemGradeTint::Clear() {
    tints_.fill(std::nullopt);
    reported_.fill(false);
    loaded_ = false;
}

}  // namespace gb
