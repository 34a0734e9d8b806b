/*
 * Parses the options, answers help, version and refused options before any service exists, then
 * builds the services and hands over to the chosen tool or mode. Level validation, the enemy table
 * and the campaign step need only AppServices; what RunMode picks also needs a Runtime. Exit
 * status 2 means the options or the data folder were refused, 1 that the services or the runtime
 * could not be built; otherwise the tool or mode decides the status.
 */
#include "app/App.h"

#include <cstdio>
#include <vector>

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
#include "app/EnemyTable.h"
#include "app/ValidateLevels.h"
#include "platform/system/Browser.h"
#include "platform/window/WindowLoop.h"

namespace gb {

namespace {

// The first match wins: the sandbox goes before a level and a level before the gallery. A level of
// 0 or below counts as none given.
int RunMode(AppServices& services, Runtime& runtime) {
    const CommandLine& cl = services.commandLine();
    if (cl.sandbox) return RunSandbox(runtime);
    if (cl.level > 0) return RunLevelMode(runtime);
    if (cl.gallery) return RunGallery(runtime);
    return RunGame(runtime);
}

}  // namespace

int RunApp(int argc, char** argv) {
    // In a browser the page address's query holds the options.
    const std::vector<std::string> fromPage = CommandLine::FromQuery(Browser::PageQuery());
    // Holds pointers into the strings of fromPage, which therefore has to live until Parse is
    // done. Two page options give an argc of 3. Arguments given on a real command line win over
    // the page's.
    std::vector<char*> pageArgv;
    if (argc <= 1 && !fromPage.empty()) {
        // Slot 0 is the program's name, as in main, so the options start at 1.
        pageArgv.push_back(argc > 0 ? argv[0] : nullptr);
        for (const std::string& arg : fromPage) pageArgv.push_back(const_cast<char*>(arg.c_str()));
        argc = static_cast<int>(pageArgv.size());
        argv = pageArgv.data();
    }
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
    if (!cl.validateLevels && !cl.enemyTable && !AppServices::UsableDataDir(cl, &error)) {
        std::fprintf(stderr, "gatebreak: %s\n", error.c_str());
        return 2;
    }
    auto services = AppServices::Create(cl, &error);
    if (!services) {
        std::fprintf(stderr, "gatebreak: %s\n", error.c_str());
        return 1;
    }
    if (cl.validateLevels) return RunValidateLevels(*services);
    if (cl.enemyTable) return RunEnemyTable(*services);
    if (cl.campaignStep) return RunCampaignStep(*services);
    auto runtime = Runtime::Create(*services, &error);
    if (!runtime) {
        std::fprintf(stderr, "gatebreak: %s\n", error.c_str());
        return 1;
    }
    const int status = RunMode(*services, *runtime);
    if (status == WindowLoop::kRunningInBrowser) {
        // The page's frames go on after main returns and use these until the
        // page closes.
        (void)runtime.release();
        (void)services.release();
        return 0;
    }
    return status;
}

}  // namespace gb
