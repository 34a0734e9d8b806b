/*
 * Steps a quest through its targets and writes the current one into its description.
 */
#include "screens/Achievement.h"

namespace gb {

void Achievement::AddLevel() {
    // The cast makes an empty list give -1, so such a quest completes at once; unsigned arithmetic
    // would wrap.
    if (currentLevel < static_cast<int>(achievementLevel.size()) - 1) ++currentLevel;
    else isCompleted = true;
}

int Achievement::GetLevel() const { return HasCurrentLevel() ? achievementLevel[currentLevel].level : 0; }

int Achievement::GetReward() const { return HasCurrentLevel() ? achievementLevel[currentLevel].valueReward : 0; }

std::string Achievement::Description(const std::string& text) const {
    static const std::string kMark = " x ";
    const std::string target = " " + std::to_string(GetLevel()) + " ";
    std::string out;
    std::size_t from = 0;
    // The search runs over the source text, so inserted targets are not scanned again.
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, from)) {
        out.append(text, from, at - from);
        out += target;
        from = at + kMark.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace gb
