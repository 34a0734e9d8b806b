/*
 * Turns numbers into display strings and fills localized lines, falling back to the English text
 * or catalog name passed in.
 */
#include "screens/GrowthTexts.h"

#include <cmath>
#include <cstdio>

#include "data/Localize.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiText.h"

namespace gb {

std::string GrowthTexts::Whole(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value));
    return buf;
}

std::string GrowthTexts::Percent(float chance) {
    char buf[32];
    // 0.1234 becomes 12.34 and prints as "12.3%".
    std::snprintf(buf, sizeof buf, "%.1f%%", static_cast<double>(chance) * 100.0);
    return buf;
}

std::string GrowthTexts::Line(const std::string& key, const std::string& fallback, const std::string& arg) {
    return Localize::Format(key, fallback, {arg});
}

std::string GrowthTexts::ItemName(const std::string& nameItem) {
    std::string key = "item.";
    for (char c : nameItem)
        if (c != ' ') key += c;
    const std::string shown = Localize::GetLocalizedString(key);
    return shown.empty() ? nameItem : shown;
}

void GrowthTexts::ValueLine(UiText* text, const std::string& key, const std::string& english, float value,
                            const std::string& shown) {
    if (!text) return;
    // Tests the raw value, not the printed one: 0.3 keeps its line visible although Whole writes
    // it as "0". The text is set even while hidden.
    text->gameObject().SetActive(value != 0.0f);
    text->SetText(Line(key, english, shown));
}

}  // namespace gb
