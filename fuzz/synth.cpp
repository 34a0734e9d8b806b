// A sound recipe or a song (first byte) through its reader, then rendered.
#include "FuzzSupport.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    if (size == 0) return 0;
    const std::string text = gb::fuzz::Text(data + 1, size - 1);
    try {
        if (data[0] % 2 == 0) gb::Synth::Render(gb::SynthParser::ParseRecipe(text, "fuzz.json"), "fuzz", 8000);
        else gb::Synth::Render(gb::SynthParser::ParseSong(text, "fuzz.json"), "fuzz", 8000);
    } catch (const gb::SynthError&) {
    }
    return 0;
}
