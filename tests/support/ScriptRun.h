// Runs the real executable headless with a UI script from tests/scripts.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace gb::testing_support {

struct ScriptOutcome {
    int status = -1;
    std::string out;
};

/// `env` and `args` go on the command line as they are (stderr joins stdout).
inline ScriptOutcome RunScript(const std::string& env, const std::string& args) {
    const std::string cmd = env + " " + std::string(GB_EXECUTABLE) + " --headless --seed 1 " + args + " 2>&1";
    ScriptOutcome r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) r.out += buf;
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline std::string ScriptPath(const std::string& name) { return std::string(GB_TESTS_DIR) + "/scripts/" + name; }

}  // namespace gb::testing_support
