// How long synthesising every shipped clip takes (it happens at start-up),
// plus each clip's length, peak and loudness so levels can be compared.
//
//     build/bench_audio [assets-dir]     (default: the assets/ next to the binary)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/AudioBackendSdl.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/system/Storage.h"

int main(int argc, char** argv) {
    const std::string assets =
        argc > 1 ? argv[1] : (std::filesystem::path(argv[0]).parent_path() / "assets").string();
    const std::string scratch = (std::filesystem::temp_directory_path() / "gatebreak-bench-audio").string();
    gb::Storage storage(scratch, assets);
    constexpr int kRuns = 5;
    double best = 1e9;
    int clips = 0;
    for (int run = 0; run < kRuns; ++run) {
        gb::AudioLibrary library;
        const auto start = std::chrono::steady_clock::now();
        clips = library.Load(storage);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < best) best = seconds;
        if (run == kRuns - 1) {
            double audio = 0.0;
            for (const std::string& name : library.Names()) {
                auto clip = library.Find(name);
                audio += clip->length();
                std::printf("%-16s %6.2f s  peak %.3f  rms %.3f\n", name.c_str(), clip->length(), clip->Peak(), clip->Rms());
            }
            std::printf("%d clips, %.1f s of audio\n", clips, audio);
        }
    }
    std::printf("synthesis of every clip: best of %d runs %.1f ms\n", kRuns, best * 1000.0);

    // Converting every clip for the device, on SDL's dummy driver when no sound card is wanted.
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (auto sdl = gb::AudioBackendSdl::Open()) {
        gb::AudioLibrary library;
        library.Load(storage);
        const auto start = std::chrono::steady_clock::now();
        library.Prepare(*sdl);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("conversion of every clip for the device: %.1f ms\n", seconds * 1000.0);
    }
    return clips > 0 ? 0 : 1;
}
