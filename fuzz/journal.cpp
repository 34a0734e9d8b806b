// The journal of a group of saves as a start finds it: whatever it holds,
// the start ends with it applied, set aside or left unreadable, and nothing
// written outside the private folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/system/Storage.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    // In memory where there is a tmpfs: every journal entry is synced.
    static const fs::path root =
        fs::path(fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") / ("gatebreak-fuzz-journal-" + std::to_string(::getpid()));
    static const fs::path folder = root / "private";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(folder);
    std::ofstream(folder / gb::Storage::kGroupJournal, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    { gb::Storage storage(folder.string(), "/nonexistent"); }
    // Applied or set aside: a journal never waits for the next start.
    if (fs::exists(fs::symlink_status(folder / gb::Storage::kGroupJournal))) __builtin_trap();
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path() != folder) __builtin_trap();
    return 0;
}
