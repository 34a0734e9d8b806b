#include "app/App.h"

#include <cstdio>

#include "app/AppServices.h"
#include "app/CampaignStep.h"
#include "core/Config.h"
#include "core/EnumControl.h"
#include "app/CommandLine.h"
#include "app/Gallery.h"
#include "app/GameMode.h"
#include "app/LevelMode.h"
#include "app/Runtime.h"
#include "app/Sandbox.h"
#include "app/ValidateLevels.h"

namespace gb {

int RunApp(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!cl.Parse(argc, argv, &error)) {
        std::fprintf(stderr, "gatebreak: %s (try --help)\n", error.c_str());
        return 2;
    }
    if (cl.showHelp) {
        std::fputs(CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    if (cl.showVersion) {
        std::printf("gatebreak %s\n", GB_VERSION);
        return 0;
    }
    // A folder where nothing can be saved is a bad --data-dir, told before
    // anything is played.
    if (!cl.validateLevels && !AppServices::UsableDataDir(cl, &error)) {
        std::fprintf(stderr, "gatebreak: %s\n", error.c_str());
        return 2;
    }
    auto services = AppServices::Create(cl, &error);
    if (!services) {
        std::fprintf(stderr, "gatebreak: %s\n", error.c_str());
        return 1;
    }
    if (cl.validateLevels) return RunValidateLevels(*services);
    if (cl.campaignStep) return RunCampaignStep(*services);
    auto runtime = Runtime::Create(*services, &error);
    if (!runtime) {
        std::fprintf(stderr, "gatebreak: %s\n", error.c_str());
        return 1;
    }
    if (cl.sandbox) return RunSandbox(*runtime);
    if (cl.level > 0) return RunLevelMode(*runtime);
    if (cl.gallery) return RunGallery(*runtime);
    return RunGame(*runtime);
}

}  // namespace gb
