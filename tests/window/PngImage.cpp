/*
 * Decodes a PNG into a row-by-row RGBA byte buffer and compares colours read from it with a
 * tolerance.
 */
#include "window/PngImage.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cmath>

namespace gbtest {

bool PngImage::Load(const std::string& path) {
    int channels = 0;
    // The final 4 asks for four channels whatever the file holds, so the size and index arithmetic
    // can rely on four bytes per pixel.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

gb::Color PngImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return gb::Color::Clear();
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return gb::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

bool Near(const gb::Color& a, const gb::Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

}  // namespace gbtest
