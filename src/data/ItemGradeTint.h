// The colour each item grade paints its icon with. Item icons are drawn in
// light neutral tones; the bag, the equipment screen and dropped items
// multiply them by the grade's tint, so one picture per kind serves every
// grade. The table lives beside the icons ("ui/items.json", key
// "gradeTints"), one entry per grade name:
//
//     "gradeTints": { "White1": "#D8DEE6", "Green1": "#5FC46A", ... }
//
//     image->color = ItemGradeTint::Get().TintOf(item.typeItemDetail);
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/EnumControl.h"
#include "platform/system/Geometry.h"

namespace gb {

class Storage;

class ItemGradeTint {
public:
    static constexpr const char* kFile = "ui/items.json";

    /// The game's table.
    static ItemGradeTint& Get();

    /// The grade's tint. Loads the table from the live storage first if it
    /// was not read yet. A grade without a tint (None, End, an unknown
    /// value, or one the table leaves out) logs once and gives white, which
    /// shows the icon untinted.
    Color TintOf(TypeItemDetail grade);
    /// Like TintOf, without loading or logging; empty when there is no tint.
    std::optional<Color> Peek(TypeItemDetail grade) const;

    /// Reads the table from a packed file. False (logged) when the file or
    /// any entry is bad; good entries are kept.
    bool Load(const Storage& storage, const std::string& resourcePath = kFile);
    /// Reads the table from the text of an items file; `fileLabel` names it in messages.
    bool LoadText(const std::string& text, const std::string& fileLabel);
    /// Forgets the table (tests); the next TintOf loads again.
    void Clear();

    bool loaded() const { return loaded_; }

    /// "White1" … "OrangeUltra3"; empty for None, End and unknown values.
    static std::string_view GradeName(TypeItemDetail grade);

private:
    static constexpr int kGrades = static_cast<int>(TypeItemDetail::End);
    std::array<std::optional<Color>, kGrades> tints_{};
    std::array<bool, kGrades + 1> reported_{};
    bool loaded_ = false;
};

}  // namespace gb
