// Reads a PNG back for checking screenshots in tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/Geometry.h"

namespace gbtest {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    /// False when the file is missing or not a PNG.
    bool Load(const std::string& path);
    /// The pixel at (x, y) as a colour, or transparent black outside.
    gb::Color At(int x, int y) const;
    /// Pixels in the block for which `test` holds.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

/// Near a colour within `tolerance` per channel (alpha ignored).
bool Near(const gb::Color& a, const gb::Color& b, float tolerance = 0.06f);

}  // namespace gbtest
