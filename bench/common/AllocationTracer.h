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
#include <cstdlib>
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
        touched_ = 0;
    }

    /// Forgets the allocations recorded since the last call (a frame whose
    /// allocations are allowed); Keep starts the next frame and keeps them.
    void DropSinceMark() {
        for (size_t i = 0; i < touched_ && i < kTouchedMax; ++i) --slots_[touchedSlots_[i]].count;
        touched_ = 0;
    }
    void Mark() { touched_ = 0; }

    /// Prints the `top` stacks that allocated most, innermost call first,
    /// skipping the allocator's and standard library's own frames.
    void Print(size_t top) const {
        std::vector<const Slot*> used;
        size_t total = 0;
        for (const Slot& s : slots_)
            if (s.count) {
                used.push_back(&s);
                total += s.count;
            }
        std::sort(used.begin(), used.end(), [](const Slot* a, const Slot* b) { return a->count > b->count; });
        std::printf("%zu allocations from %zu distinct stacks%s, %zu calls untraced\n", total, used.size(),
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
            if (s.hash == 0) {
                s.hash = hash;
                s.depth = depth;
                std::memcpy(s.frames, frames, sizeof(void*) * static_cast<size_t>(depth));
            }
            if (s.hash == hash) {
                ++s.count;
                if (self->touched_ < kTouchedMax) self->touchedSlots_[self->touched_++] = static_cast<uint32_t>(index);
                break;
            }
            if (probe + 1 == kSlots) ++self->dropped_;
        }
        self->busy_ = false;
    }

    static void PrintStack(const Slot& slot) {
        char** names = backtrace_symbols(slot.frames, slot.depth);
        if (!names) return;
        // Entries read "binary(+0x1234) [0x…]" where the binary has no symbol
        // table for the address; those are resolved with addr2line, one run
        // per stack ("-a" prints each address before its lines).
        std::vector<std::string> lines(static_cast<size_t>(slot.depth));
        for (int i = 0; i < slot.depth; ++i) lines[static_cast<size_t>(i)] = std::string(names[i]) + "\n";
        std::vector<bool> done(static_cast<size_t>(slot.depth), false);
        for (int first = 0; first < slot.depth; ++first) {
            // One addr2line run per binary, for all of its frames.
            const std::string entry = names[first];
            const size_t open = entry.find("(+0x");
            if (done[static_cast<size_t>(first)] || open == std::string::npos) continue;
            const std::string file = entry.substr(0, open);
            std::string offsets;
            std::vector<int> resolved;
            for (int i = first; i < slot.depth; ++i) {
                const std::string other = names[i];
                const size_t at = other.find("(+0x");
                if (at == std::string::npos || other.compare(0, at, file) != 0 || at != file.size()) continue;
                offsets += " " + other.substr(at + 2, other.find(')', at) - at - 2);
                resolved.push_back(i);
                done[static_cast<size_t>(i)] = true;
            }
            const std::string command = "addr2line -Cfpia -e '" + file + "'" + offsets + " 2>/dev/null";
            if (FILE* p = popen(command.c_str(), "r")) {
                char buffer[2048];
                int k = -1;
                while (std::fgets(buffer, sizeof buffer, p)) {
                    std::string text = buffer;
                    if (text.rfind("0x", 0) == 0) {
                        // "0x…: function at file:line" starts the next address.
                        if (++k >= static_cast<int>(resolved.size())) break;
                        lines[static_cast<size_t>(resolved[static_cast<size_t>(k)])] = text.substr(text.find(": ") + 2);
                    } else if (k >= 0) {
                        lines[static_cast<size_t>(resolved[static_cast<size_t>(k)])] += text;
                    }
                }
                pclose(p);
            }
        }
        for (const std::string& line : lines) {
            // The allocator's and standard library's frames say nothing new.
            if ((!verbose_ && line.find("/usr/include/") != std::string::npos) || line.find("AllocationTracer") != std::string::npos ||
                line.find("AllocationCounter") != std::string::npos || line.find("libc.so") != std::string::npos ||
                line.find("libc-start") != std::string::npos || line.find("_start at") != std::string::npos ||
                line.find("(_Znwm+") != std::string::npos || line.find("(main+") != std::string::npos)
                continue;
            std::printf("    %s", Shorten(line).c_str());
        }
        free(names);
    }

    /// A function name without its parameter list, for short stack lines.
    static std::string Shorten(const std::string& line) {
        const size_t at = line.find(" at ");
        std::string name = at == std::string::npos ? line : line.substr(0, at);
        for (size_t open = name.find('('); open != std::string::npos; open = name.find('(', open + 1)) {
            if (name.compare(open, 11, "(anonymous ") == 0) continue;
            name.erase(open);
            break;
        }
        return at == std::string::npos ? name : name + line.substr(at);
    }

    static constexpr size_t kTouchedMax = 1u << 16;

    static inline AllocationTracer* instance_ = nullptr;
    static inline bool verbose_ = std::getenv("GB_TRACE_VERBOSE") != nullptr;
    uint32_t touchedSlots_[kTouchedMax] = {};
    size_t touched_ = 0;
    bool busy_ = false;
    size_t dropped_ = 0;
    Slot slots_[kSlots];
};

}  // namespace gb::bench
