// Turns recipes and songs into clips. Everything is computed in one pass at
// start-up, so the renderer favours simple, cheap DSP (one-pole filters,
// incremental sweeps, polyBLEP edges) over studio quality.
#pragma once

#include <cstddef>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthRecipe.h"

namespace gb {

class Synth {
public:
    /// Renders a one-shot effect. Its length covers every layer's release and
    /// the echo tail; the result is normalised to the recipe's peak.
    static AudioClip Render(const SynthRecipe& recipe, const std::string& name,
                            int sampleRate = AudioClip::kSampleRate);
    /// Renders a song exactly bars long. Tails that run past the end are
    /// folded back onto the start, so the clip loops without a seam.
    static AudioClip Render(const SynthSong& song, const std::string& name, int sampleRate = AudioClip::kSampleRate);
    /// How many samples Render makes of the effect or song, without rendering.
    static size_t SampleCount(const SynthRecipe& recipe, int sampleRate = AudioClip::kSampleRate);
    static size_t SampleCount(const SynthSong& song, int sampleRate = AudioClip::kSampleRate);
};

}  // namespace gb
