/*
 * Runs the game through the shell, waits for it to finish and collects its exit result and output
 * from files in the test's folder.
 */
#include "window/ShotRun.h"

#include <sys/wait.h>

namespace gbtest {

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none.
    return display && *display;
}

ShotRun RunShot(const gb::testing_support::TempFolder& folder, const std::string& args, const std::string& name,
                const std::string& at) {
    ShotRun run;
    run.shot = folder / name;
    const std::string cmd = std::string(GB_EXECUTABLE) + " " + args + " --screenshot " + run.shot + " --at " + at +
                            " --data-dir " + (folder / "data") + " > " + (folder / "out.txt") + " 2> " +
                            (folder / "log.txt");
    const int raw = std::system(cmd.c_str());
    // The exit status means something only after a normal exit, so that is tested first.
    run.ok = WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
    run.out = folder.Read("out.txt");
    run.log = folder.Read("log.txt");
    return run;
}

}  // namespace gbtest
