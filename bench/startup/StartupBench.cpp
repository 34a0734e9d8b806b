// Start-up as a player meets it: starts the game as a new process, over and
// over, and times the way from just before the process is started to the
// game's "First frame done" log line (the first frame stepped, and drawn in a
// window run). Every run gets a fresh private folder, so each one is a first
// start that creates its saves, unless --keep-folder reuses one folder (the
// later starts of a player). Prints the median, minimum and maximum over the
// runs, and the whole process's time to its exit beside it.
//
//     build/bench_startup [--runs N] [--window] [--keep-folder] [--exe PATH] [-- GAME ARGUMENTS...]
//
// Without game arguments the game starts as a player starts it (no level
// named). --window opens a real window (needs a display, e.g. under
// xvfb-run); otherwise the game runs --headless. Every run ends after one
// frame of game time. --exe times another build of the game (default: this
// build's). Exits 1 when a run fails or never reports its first frame.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/BenchFolder.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double firstFrameMs = -1.0;
    double exitMs = -1.0;
    int status = -1;
};

/// Starts the game once and reads its standard error until it exits.
Run StartOnce(const std::vector<std::string>& args) {
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return run;
    }
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        if (run.firstFrameMs < 0.0 && pending.find("First frame done") != std::string::npos)
            run.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (pending.size() > 65536) pending.erase(0, pending.size() - 64);  // only the marker matters
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

void PrintRow(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("%-24s %10.1f %10.1f %10.1f\n", what, values[values.size() / 2], values.front(), values.back());
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 10;
    bool window = false, keepFolder = false;
    std::vector<std::string> gameArgs;
    std::string exe = GB_EXECUTABLE;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (a == "--exe" && i + 1 < argc) {
            exe = argv[++i];
        } else if (a == "--window") {
            window = true;
        } else if (a == "--keep-folder") {
            keepFolder = true;
        } else if (a == "--") {
            for (++i; i < argc; ++i) gameArgs.push_back(argv[i]);
        } else {
            std::fprintf(stderr, "usage: bench_startup [--runs N] [--window] [--keep-folder] [--exe PATH] [-- GAME ARGUMENTS...]\n");
            return 2;
        }
    }
    if (runs < 1 || runs > 1000) {
        std::fprintf(stderr, "bench_startup: --runs wants 1 to 1000\n");
        return 2;
    }
    const std::string folder = gb::bench::MakeBenchFolder("bench_startup");
    if (folder.empty()) return 2;

    std::vector<double> firstFrame, exitTime;
    bool ok = true;
    for (int r = 0; r < runs; ++r) {
        const std::string data = folder + (keepFolder ? "/data" : "/data" + std::to_string(r));
        std::vector<std::string> args = {exe, "--data-dir", data, "--max-game-seconds", "0.001"};
        if (!window) args.push_back("--headless");
        args.insert(args.end(), gameArgs.begin(), gameArgs.end());
        const Run run = StartOnce(args);
        if (run.status != 0 || run.firstFrameMs < 0.0) {
            std::fprintf(stderr, "bench_startup: run %d exited with %d%s\n", r + 1, run.status,
                         run.firstFrameMs < 0.0 ? " without reporting its first frame" : "");
            ok = false;
            continue;
        }
        firstFrame.push_back(run.firstFrameMs);
        exitTime.push_back(run.exitMs);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (firstFrame.empty()) return 1;
    std::printf("%d %s starts%s, %zu counted\n", runs, window ? "window" : "headless",
                keepFolder ? " in one private folder" : ", each in a new private folder", firstFrame.size());
    std::printf("%-24s %10s %10s %10s\n", "ms from process start", "median", "min", "max");
    PrintRow("to the first frame", firstFrame);
    PrintRow("to the exit", exitTime);
    return ok ? 0 : 1;
}
