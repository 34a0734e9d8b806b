/*
 * Builds the services one on top of the other and takes them down engine first. An empty folder
 * option falls back to the default from Storage, in both functions alike, so the folder that is
 * probed is the one later used. UsableDataDir needs no instance and can run before Create. The
 * platform is not owned here but set in Device for the whole process.
 */
#include "app/AppServices.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "platform/system/Device.h"

namespace gb {

std::unique_ptr<AppServices> AppServices::Create(const CommandLine& cl, std::string* error) {
    // The constructor is private, out of reach of make_unique. An early return below destroys the
    // half-built object, whose members may still be null; resetting those does nothing.
    std::unique_ptr<AppServices> s(new AppServices());
    s->cl_ = cl;
    const std::string assetsDir = cl.assetsDir.empty() ? Storage::DefaultAssetsDir() : cl.assetsDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsDir, ec)) {
        *error = "assets folder not found: " + assetsDir;
        return nullptr;
    }
    const std::string dataDir = cl.dataDir.empty() ? Storage::DefaultPrivateDir() : cl.dataDir;
    s->storage_ = std::make_unique<Storage>(dataDir, assetsDir);
    // The game's frames must not wait for the disk; see Storage.
    s->storage_->SetWriteBehind(true);
    if (!std::filesystem::is_directory(dataDir, ec)) {
        *error = "cannot create the data folder: " + dataDir;
        return nullptr;
    }
    s->settings_ = std::make_unique<Settings>(*s->storage_);
    s->clock_ = std::make_unique<Clock>();
    // A start time that is empty or does not parse leaves the clock as it was built.
    if (std::chrono::system_clock::time_point start; !cl.now.empty() && CommandLine::ParseNow(cl.now, &start))
        s->clock_->StartAt(start);
    // The flag, not the value, tells whether a seed was given, so 0 can be asked for too.
    uint64_t seed = cl.seed;
    if (!cl.seedGiven)
        seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    s->random_ = std::make_unique<Random>(seed);
    // The advert rules ask this (core/AdsHooks.h).
    Device::SetPlatform(cl.platform == "android" ? DevicePlatform::android : DevicePlatform::desktop);
    EngineDef def;
    def.headless = cl.headless;
    s->engine_ = std::make_unique<Engine>(def);
    return s;
}

bool AppServices::UsableDataDir(const CommandLine& cl, std::string* error) {
    const std::string dataDir = cl.dataDir.empty() ? Storage::DefaultPrivateDir() : cl.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Asks for the folder itself, since create_directories also returns false when it already
    // existed.
    if (!std::filesystem::is_directory(dataDir, ec)) {
        *error = "cannot create the data folder " + dataDir + (ec ? ": " + ec.message() : std::string());
        return false;
    }
    const std::string probe = dataDir + "/.gatebreak-write-check";
    // Making a real file also finds what a folder test misses, such as a read-only mount. Without
    // O_EXCL, a probe left by an interrupted run is just opened again.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot save in the data folder " + dataDir + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

AppServices::~AppServices() {
    // The scene's teardown may still save through storage and settings.
    engine_.reset();
    random_.reset();
    clock_.reset();
    settings_.reset();
    storage_.reset();
    Device::SetPlatform(DevicePlatform::desktop);
}

}  // namespace gb
