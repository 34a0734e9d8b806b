// The composed texts of the equipment, bag and upgrade screens ("Atk   12",
// "Lv. 3", "5.4%"), written through the language files.
#pragma once

#include <string>

namespace gb {

class UiText;

class GrowthTexts {
public:
    /// A value rounded to a whole number ("f0").
    static std::string Whole(float value);
    /// A chance (0.054) as a percentage with one decimal ("5.4%").
    static std::string Percent(float chance);
    /// Writes the line of `key` with `shown`, and hides the text when `value` is 0.
    static void ValueLine(UiText* text, const std::string& key, const std::string& english, float value,
                          const std::string& shown);
    /// The string of `key` with {0} = `arg` (the English `fallback` without a language).
    static std::string Line(const std::string& key, const std::string& fallback, const std::string& arg);
    /// An item's catalog name in the player's language: its key is "item." and the
    /// name without spaces ("Worn Sword" -> "item.WornSword"); the catalog name when
    /// the key is missing.
    static std::string ItemName(const std::string& nameItem);
};

}  // namespace gb
