#include "platform/audio/AudioBackend.h"

#include "platform/audio/AudioBackendHeadless.h"
#include "platform/audio/AudioBackendSdl.h"
#include "platform/system/Log.h"

namespace gb {

namespace {
std::unique_ptr<AudioBackend> g_backend;
uint64_t g_nextSerial = 1;
}  // namespace

AudioBackend::AudioBackend() : serial_(g_nextSerial++) {}

AudioBackend& AudioBackend::Current() {
    if (!g_backend) g_backend = std::make_unique<AudioBackendHeadless>();
    return *g_backend;
}

AudioBackend* AudioBackend::Installed() { return g_backend.get(); }

AudioBackend& AudioBackend::Start(bool headless) {
    if (headless) {
        Install(std::make_unique<AudioBackendHeadless>());
    } else if (auto sdl = AudioBackendSdl::Open()) {
        Install(std::move(sdl));
    } else {
        Log::Warning("Audio: no sound device, playing silently");
        Install(std::make_unique<AudioBackendHeadless>());
    }
    if (!headless) Log::Info("Audio backend: ", g_backend->name());
    return *g_backend;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    // The old device closes before the new one opens.
    g_backend.reset();
    g_backend = std::move(backend);
}

void AudioBackend::Shutdown() { g_backend.reset(); }

}  // namespace gb
