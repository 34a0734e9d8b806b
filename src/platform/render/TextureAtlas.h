// Pages of pixels shared by everything the renderer draws from a picture:
// baked glyphs of every font and size, and vector sprites rendered once into
// pixels. Sharing pages is what lets a panel, its icons and its labels go
// out in one draw call. Every page starts with a small opaque white block,
// so untextured triangles can join a textured batch by sampling it (the
// renderer does that on its own).
//
//     TextureAtlas::Region r;
//     if (TextureAtlas::Shared().Allocate(w, h, 1, &r)) { write pixels at r.x, r.y of page(r.page) }
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RendererTexture.h"

namespace gb {

class TextureAtlas {
public:
    /// Pixels on a side of each page.
    static constexpr int kPageSize = 2048;
    /// Side of the white block at the top-left corner of each page.
    static constexpr int kWhiteSize = 4;

    /// A block of one page, in pixels; `page` is -1 until allocated.
    struct Region {
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0;
    };

    /// The atlas of the game (fonts and sprites).
    static TextureAtlas& Shared();

    /// Finds room for `width` × `height` pixels with `padding` empty pixels
    /// around them, adding a page when none has room. False for a block that
    /// does not fit a page, or when `maxPages` are full.
    bool Allocate(int width, int height, int padding, Region* out);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    RendererTexture& page(int index) { return pages_[static_cast<size_t>(index)]->texture; }
    /// Texture coordinates of the middle of the white block (the same on every page).
    static glm::vec2 WhiteUv() { return glm::vec2(kWhiteSize * 0.5f / kPageSize); }

    /// At most this many pages (a full atlas refuses further blocks).
    void SetMaxPages(int pages) { maxPages_ = pages; }
    int maxPages() const { return maxPages_; }
    /// Pixels handed out so far, padding included (for reports).
    long long usedPixels() const { return usedPixels_; }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        RendererTexture texture;
        std::vector<Shelf> shelves;
        int top = 0;  // first row no shelf uses yet
    };
    bool PlaceOn(Page& page, int w, int h, int* x, int* y);
    void AddPage();

    std::vector<std::unique_ptr<Page>> pages_;
    int maxPages_ = 8;
    long long usedPixels_ = 0;
};

}  // namespace gb
