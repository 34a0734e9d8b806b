// The UI script reader: any text is read as commands or refused with the
// line at fault, never more commands than lines.
#include <algorithm>
#include <vector>

#include "FuzzSupport.h"
#include "app/ScriptDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gb::fuzz::QuietLog();
    const std::string text = gb::fuzz::Text(data, size);
    std::vector<gb::ScriptCommand> commands;
    std::string error;
    if (gb::ScriptDriver::Parse(text, &commands, &error)) {
        const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (commands.size() > lines) __builtin_trap();
        for (const gb::ScriptCommand& c : commands)
            if (c.line < 1 || static_cast<size_t>(c.line) > lines) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
