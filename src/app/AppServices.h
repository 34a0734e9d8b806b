// The services one run of the game needs, built in dependency order from
// the command line and torn down in reverse: storage (and with it the log
// file), the settings store, the clock, the random generator, the platform
// the game believes it runs on, then the engine with its scene.
#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/system/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/system/Random.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"

namespace gb {

class AppServices {
public:
    /// Builds everything; on unusable folders returns null with a reason.
    static std::unique_ptr<AppServices> Create(const CommandLine& cl, std::string* error);
    /// Creates the data folder of `cl` if missing and checks that a file can
    /// be made in it; false with the reason otherwise.
    static bool UsableDataDir(const CommandLine& cl, std::string* error);

    Storage& storage() { return *storage_; }
    Settings& settings() { return *settings_; }
    Clock& clock() { return *clock_; }
    Random& random() { return *random_; }
    Engine& engine() { return *engine_; }
    const CommandLine& commandLine() const { return cl_; }
    /// The run's options, for a start that chooses its own mode.
    CommandLine& commandLine() { return cl_; }

    ~AppServices();

private:
    AppServices() = default;
    CommandLine cl_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace gb
