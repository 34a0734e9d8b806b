// A fresh private folder under /tmp for one benchmark run, so a run never
// reads or changes the player's saves.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace gb::bench {

/// "/tmp/<name>_XXXXXX" made anew, or "" (with a line on stderr) when it cannot be.
inline std::string MakeBenchFolder(const std::string& name) {
    std::string pattern = "/tmp/" + name + "_XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror((name + ": mkdtemp").c_str());
        return {};
    }
    return pattern;
}

}  // namespace gb::bench
