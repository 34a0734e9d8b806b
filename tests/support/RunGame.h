// Runs a shell command line (usually the game's executable) and keeps what it
// printed, stdout and stderr together, and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace gb::testing_support {

struct GameOutcome {
    int status = -1;
    std::string out;
};

inline GameOutcome RunGame(const std::string& command) {
    GameOutcome r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) r.out += buf;
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace gb::testing_support
