#include "platform/render/TextureAtlas.h"

#include <algorithm>

namespace gb {

namespace {
// A block may use a shelf up to this much taller than itself before a new
// shelf is opened (the waste under it stays empty).
constexpr float kShelfSlack = 1.3f;
}  // namespace

TextureAtlas& TextureAtlas::Shared() {
    static TextureAtlas atlas;
    return atlas;
}

void TextureAtlas::AddPage() {
    auto page = std::make_unique<Page>();
    page->texture.Resize(kPageSize, kPageSize);
    std::vector<uint8_t>& pixels = page->texture.pixels();
    for (int y = 0; y < kWhiteSize; ++y)
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * kPageSize * 4, kWhiteSize * 4, uint8_t(255));
    page->texture.SetWhiteTexel(WhiteUv());
    page->texture.MarkAllDirty();
    // The white block sits on a shelf of its own at the top left.
    page->shelves.push_back({0, kWhiteSize + 1, kWhiteSize + 1});
    page->top = kWhiteSize + 1;
    pages_.push_back(std::move(page));
}

bool TextureAtlas::PlaceOn(Page& page, int w, int h, int* x, int* y) {
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves) {
        if (s.height < h || s.x + w > kPageSize || s.height > h * kShelfSlack + 2) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        if (page.top + h > kPageSize) return false;
        page.shelves.push_back({page.top, h, 0});
        page.top += h;
        best = &page.shelves.back();
    }
    *x = best->x;
    *y = best->y;
    best->x += w;
    return true;
}

bool TextureAtlas::Allocate(int width, int height, int padding, Region* out) {
    const int w = width + 2 * padding, h = height + 2 * padding;
    if (width <= 0 || height <= 0 || w > kPageSize || h > kPageSize) return false;
    for (int i = 0;; ++i) {
        if (i == pageCount()) {
            if (pageCount() >= maxPages_) return false;
            AddPage();
        }
        int x = 0, y = 0;
        if (PlaceOn(*pages_[static_cast<size_t>(i)], w, h, &x, &y)) {
            *out = {i, x + padding, y + padding, width, height};
            usedPixels_ += static_cast<long long>(w) * h;
            return true;
        }
    }
}

}  // namespace gb
