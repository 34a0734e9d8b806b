#include "app/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/camera/Camera.h"
#include "platform/input/InputBackendHeadless.h"
#include "platform/input/InputBackendScripted.h"
#include "platform/input/InputBackendSdl.h"
#include "platform/system/Log.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/animation/SkeletonData.h"
#include "platform/system/Storage.h"
#include "platform/scene/Time.h"
#include "platform/window/VideoBackendSdl.h"
#include "platform/window/WindowLoop.h"
#include "platform/window/WindowViewport.h"
#include "world/StageBackdrop.h"

namespace gb {

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// What the title screen, hero selection and a level's start show at once:
// parsed on threads of their own while the window opens and the scene is
// built, instead of one after the other on the way to the first frame.
void StartParsingAhead(const Storage& storage) {
    const unsigned cores = std::thread::hardware_concurrency();
    const int threads = static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u));
    SpriteLibrary::Get().ParseAhead(storage, {"ui", StageBackdrop::kSpriteFolder}, threads);
    SkeletonData::ParseAhead({"hero_archer", "hero_blaster", "hero_tempest", "hero_titan", "hero_vanguard",
                              "loading_cover"},
                             threads);
}

// Takes in whatever the start path did not ask for yet, so its load errors
// are logged in every run.
void FinishParsingAhead() {
    SpriteLibrary::Get().FinishAhead();
    SkeletonData::FinishAhead();
}
}  // namespace

std::unique_ptr<Runtime> Runtime::Create(AppServices& services, std::string* error) {
    std::unique_ptr<Runtime> rt(new Runtime(services));
    const bool headless = services.commandLine().headless;
    SkeletonData::SetDirectory(services.storage().assetsDir() + "/skeletons");
    ParticlePresets::SetDirectory(services.storage().assetsDir() + "/particles");
    StartParsingAhead(services.storage());
    const CommandLine& cl = services.commandLine();
    if (cl.safeLeft + cl.safeTop + cl.safeRight + cl.safeBottom > 0) {
        WindowViewport::Main().SetSafeInsets({cl.safeLeft, cl.safeTop, cl.safeRight, cl.safeBottom});
        WindowViewport::Main().SetSafeInsetsLocked(true);
    }
    if (headless) {
        rt->input_ = std::make_unique<InputBackendHeadless>();
        // Nothing is drawn, but the layout, hit tests and scripts see a screen of this size.
        if (cl.windowWidth > 0) WindowViewport::Main().SetWindowSize({cl.windowWidth, cl.windowHeight});
    } else {
        VideoDef def;
        if (cl.windowWidth > 0) {
            def.width = cl.windowWidth;
            def.height = cl.windowHeight;
        }
        rt->video_ = VideoBackendSdl::Create(def);
        if (!rt->video_) {
            *error = "cannot open a window (no display?); use --headless";
            return nullptr;
        }
        auto input = std::make_unique<InputBackendSdl>();
        // Another window taking the focus must not pause what a screenshot
        // or a script is about to see.
        if (!cl.screenshotFile.empty() || !services.commandLine().script.empty()) input->SetFollowFocus(false);
        rt->input_ = std::move(input);
    }
    if (!services.commandLine().script.empty()) {
        // A script's finger joins the real devices (or the headless ones).
        auto scripted = std::make_unique<InputBackendScripted>(std::move(rt->input_));
        rt->scripted_ = scripted.get();
        rt->input_ = std::move(scripted);
    }
    rt->inputSystem_ = std::make_unique<InputSystem>(*rt->input_, rt->video_.get());
    rt->engine().AddSystem(rt->inputSystem_.get(), InputSystem::kOrder);
    if (rt->video_) {
        rt->render_ = std::make_unique<RenderSystem>(*rt->video_);
        rt->render_->SetViewSource([](glm::vec2* center, float* zoom) {
            const Camera* camera = Camera::Main();
            if (!camera) return false;
            *center = camera->Center();
            *zoom = camera->EffectiveZoom();
            return true;
        });
        rt->engine().AddSystem(rt->render_.get(), 1000);
    }
    rt->skeletons_ = std::make_unique<SkeletonSystem>(&rt->engine());
    rt->physics_ = std::make_unique<PhysicsWorld>();
    rt->engine().AddSystem(rt->physics_.get(), 0);
    AudioBackend::Start(headless);
    AudioLibrary::Get().Load(services.storage());
    AudioLibrary::Get().Prepare(AudioBackend::Current());
    return rt;
}

Runtime::~Runtime() {
    FinishParsingAhead();
    loop_.reset();
    // Objects go first, while the systems and the audio device they use live.
    engine().scene().DestroyAll();
    AudioBackend::Shutdown();
    if (physics_) engine().RemoveSystem(physics_.get());
    if (render_) engine().RemoveSystem(render_.get());
    if (inputSystem_) engine().RemoveSystem(inputSystem_.get());
}

int Runtime::Run(std::function<void()> onTimeout, std::function<int(int)> finish) {
    const CommandLine& cl = services_.commandLine();
    Engine& eng = engine();
    auto afterFrame = [this, &cl, &eng, onTimeout = std::move(onTimeout)] {
        // bench_startup times the way to this line from the process start.
        if (firstFrame_) {
            firstFrame_ = false;
            Log::Info("First frame done");
            FinishParsingAhead();
        }
        AudioBackend::SettleDevice();
        if (!cl.screenshotFile.empty() && !shotTaken_ && Time::GameTime() >= cl.screenshotAt) {
            shotTaken_ = true;
            if (!Screenshot::Save(cl.screenshotFile)) {
                std::fprintf(stderr, "gatebreak: could not write the screenshot %s\n", cl.screenshotFile.c_str());
                eng.RequestQuit(1);
                return;
            }
            eng.RequestQuit(0);
        }
        if (cl.maxGameSeconds > 0.0f && Time::GameTime() >= cl.maxGameSeconds && !eng.quitRequested()) {
            if (onTimeout) onTimeout();
            eng.RequestQuit(0);
        }
    };
    // A run that ends in a screenshot steps fixed frames like a headless run,
    // so the picture at game time T shows the same moment every time.
    if (headless() || !cl.screenshotFile.empty()) {
        while (!eng.quitRequested()) {
            eng.Step(kHeadlessFrame);
            afterFrame();
        }
        return finish ? finish(eng.exitCode()) : eng.exitCode();
    }
    loop_ = std::make_unique<WindowLoop>(eng);
    return loop_->Run(std::move(afterFrame), std::move(finish));
}

}  // namespace gb
