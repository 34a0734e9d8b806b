// Finds where a benchmark's allocations come from: while it is recording,
// every counted allocation's call stack goes into a fixed table (the tracer
// itself never allocates while recording), and Print lists the stacks that
// allocated most, resolved to functions and lines with addr2line.
// Needs bench/common/AllocationCounter.h in the same source file.
#pragma once

#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace gb::bench {

class AllocationTracer {
public:
    /// Frames of a stack kept; the innermost few are the allocator's own.
    static constexpr int kDepth = 28;
    /// Distinct stacks kept; later new stacks are only counted.
    static constexpr size_t kSlots = 1u << 14;

    AllocationTracer() {
        // The first backtrace loads the unwinder, which allocates.
        void* warm[4];
        backtrace(warm, 4);
    }

    /// Starts (or stops) recording the stacks of counted allocations.
    void Record(bool on) {
        instance_ = on ? this : nullptr;
        g_onAllocation = on ? &OnAllocation : nullptr;
    }

    /// Prints the `top` stacks that allocated most, innermost call first,
    /// skipping the allocator's and standard library's own frames.
    void Print(size_t top) const {
        std::vector<const Slot*> used;
        for (const Slot& s : slots_)
            if (s.count) used.push_back(&s);
        std::sort(used.begin(), used.end(), [](const Slot* a, const Slot* b) { return a->count > b->count; });
        std::printf("allocation stacks: %zu distinct%s, %zu calls untraced\n", used.size(),
                    dropped_ ? " (table full)" : "", dropped_);
        for (size_t i = 0; i < used.size() && i < top; ++i) {
            std::printf("\n%zu allocations from:\n", used[i]->count);
            PrintStack(*used[i]);
        }
    }

private:
    struct Slot {
        uint64_t hash = 0;
        size_t count = 0;
        int depth = 0;
        void* frames[kDepth] = {};
    };

    static void OnAllocation() {
        AllocationTracer* self = instance_;
        if (!self || self->busy_) return;
        self->busy_ = true;
        void* frames[kDepth];
        const int depth = backtrace(frames, kDepth);
        uint64_t hash = 1469598103934665603ull;
        for (int i = 0; i < depth; ++i) hash = (hash ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
        hash |= 1;  // 0 marks a free slot
        size_t index = hash & (kSlots - 1);
        for (size_t probe = 0; probe < kSlots; ++probe, index = (index + 1) & (kSlots - 1)) {
            Slot& s = self->slots_[index];
            if (s.hash == hash) {
                ++s.count;
                break;
            }
            if (s.hash == 0) {
                s.hash = hash;
                s.count = 1;
                s.depth = depth;
                std::memcpy(s.frames, frames, sizeof(void*) * static_cast<size_t>(depth));
                break;
            }
            if (probe + 1 == kSlots) ++self->dropped_;
        }
        self->busy_ = false;
    }

    static void PrintStack(const Slot& slot) {
        char** names = backtrace_symbols(slot.frames, slot.depth);
        if (!names) return;
        for (int i = 0; i < slot.depth; ++i) {
            // "binary(+0x1234) [0x…]" or "lib.so(symbol+0x12) [0x…]": resolve
            // our own binary's offsets to function and line.
            const std::string entry = names[i];
            const size_t open = entry.find("(+0x");
            std::string line;
            if (open != std::string::npos) {
                const std::string file = entry.substr(0, open);
                const std::string offset = entry.substr(open + 2, entry.find(')', open) - open - 2);
                const std::string command = "addr2line -Cfpi -e '" + file + "' " + offset + " 2>/dev/null";
                if (FILE* p = popen(command.c_str(), "r")) {
                    char buffer[1024];
                    while (std::fgets(buffer, sizeof buffer, p)) line += buffer;
                    pclose(p);
                }
            }
            if (line.empty()) line = entry + "\n";
            // The allocator's and standard library's frames say nothing new.
            if (line.find("/usr/include/") != std::string::npos || line.find("AllocationTracer") != std::string::npos ||
                line.find("AllocationCounter") != std::string::npos || line.find("libc.so") != std::string::npos)
                continue;
            std::printf("    %s", line.c_str());
        }
        free(names);
    }

    static inline AllocationTracer* instance_ = nullptr;
    bool busy_ = false;
    size_t dropped_ = 0;
    Slot slots_[kSlots];
};

}  // namespace gb::bench
