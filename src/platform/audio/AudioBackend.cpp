#include "platform/audio/AudioBackend.h"

#include "platform/audio/AudioBackendHeadless.h"
#include "platform/audio/AudioBackendSdl.h"
#include "platform/system/Log.h"

namespace gb {

namespace {
std::unique_ptr<AudioBackend> g_backend;
uint64_t g_nextSerial = 1;
// False while the installed backend's device is still opening.
bool g_settled = true;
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
    } else {
        Install(AudioBackendSdl::OpenInBackground());
        g_settled = false;
    }
    return *g_backend;
}

void AudioBackend::SettleDevice(bool wait) {
    if (g_settled || !g_backend) return;
    const DeviceState state = g_backend->Settle(wait);
    if (state == DeviceState::Opening) return;
    g_settled = true;
    if (state == DeviceState::Unusable) {
        // Voices of the silent mix are dropped with it; the players start
        // again on the new backend at their next sound.
        Log::Warning("Audio: no sound device, playing silently");
        Install(std::make_unique<AudioBackendHeadless>());
    }
    Log::Info("Audio backend: ", g_backend->name());
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    // The old device closes before the new one opens.
    g_settled = true;
    g_backend.reset();
    g_backend = std::move(backend);
}

void AudioBackend::Shutdown() { g_backend.reset(); }

}  // namespace gb
