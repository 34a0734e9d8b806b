// The hero catalog: every hero in catalog order (the order of the hero
// lists and carousels).
#pragma once

#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "data/HeroInfo.h"

namespace gb {

struct HeroesData {
    std::vector<HeroInfo> listHeroes;

    /// Index of the first hero of `heroType`, -1 if none.
    int GetIndexHero(HeroType heroType) const;

    /// Replaces the list with the packed catalog: `folder` + "/HeroesData"
    /// names the hero files ({"listHeroes":["Tempest", …]}), each read from
    /// `folder` + "/" + name. A missing or broken hero file is logged and
    /// skipped. False (and an empty list) when the index itself is unusable.
    bool LoadPacked(const std::string& folder = "heroes");
};

}  // namespace gb
