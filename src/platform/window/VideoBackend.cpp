/*
 * Keeps the per-frame draw counters and the serial number shared by the backends; a derived class
 * calls CountDraw for a draw and ResetStats when a frame starts.
 */
#include "platform/window/VideoBackend.h"

namespace gb {

namespace {
constexpr size_t kMaxRecordedCalls = 256;
uint64_t g_nextSerial = 1;
}  // namespace

VideoBackend::VideoBackend() : serial_(g_nextSerial++) {
    stats_.callTextures.reserve(kMaxRecordedCalls);
    stats_.callVertices.reserve(kMaxRecordedCalls);
}

VideoBackend::~VideoBackend() = default;

void VideoBackend::CountDraw(TextureId texture, int vertices) {
    ++stats_.drawCalls;
    stats_.vertices += vertices;
    // Totals keep counting past the cap: 300 draws give drawCalls 300 but 256 entries.
    if (stats_.callTextures.size() < kMaxRecordedCalls) {
        stats_.callTextures.push_back(texture);
        stats_.callVertices.push_back(vertices);
    }
}

void VideoBackend::ResetStats() {
    stats_.drawCalls = 0;
    stats_.vertices = 0;
    stats_.callTextures.clear();
    stats_.callVertices.clear();
}

}  // namespace gb
