// The hero, skill and item pictures the catalogs name: they all load, and
// drawn for real they show something readable at phone size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/system/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/system/Storage.h"
#include "platform/ui/UiCanvas.h"
#include "platform/window/RendererTypes.h"
#include "platform/ui/UiImage.h"
#include "platform/window/VideoBackendSdl.h"
#include "platform/window/WindowViewport.h"
#include "data/ItemGradeTint.h"
#include "support/TempFolder.h"
#include "window/PngImage.h"

using namespace gb;

namespace {

namespace fs = std::filesystem;

// Reads the whole file as text, then parses it. A file that cannot be opened leaves the text
// empty, and the parser throws on empty input, so a missing catalog fails the test instead of
// passing with fewer names.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Every string under a key that starts with "icon" (iconHero, iconAtk, icon …).
void CollectIcons(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Searching from position 0 can only match at the start, so this is a prefix test:
            // "iconHero" passes, "bigicon" does not. An icon key holding an array or object adds
            // nothing itself, but the call below still searches inside it.
            if (it.key().rfind("icon", 0) == 0 && it->is_string()) out.insert(it->get<std::string>());
            CollectIcons(*it, out);
        }
    } else if (j.is_array()) {
        for (const auto& item : j) CollectIcons(item, out);
    }
}

// The set keeps a picture named by several entries once, which lets the test compare against an
// exact total.
std::set<std::string> CatalogIcons() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(GB_ASSETS_DIR) / "heroes"))
        if (entry.path().extension() == ".json") CollectIcons(ReadJson(entry.path()), names);
    CollectIcons(ReadJson(fs::path(GB_ASSETS_DIR) / "items" / "ItemCatalog.json"), names);
    return names;
}

// These are pasted into sprite names such as heroTempestSelect and skillTempest1, so spelling and
// case matter. The sheet's loops run to a fixed 5 over this array and the next, so change those
// bounds together with the lengths.
const char* const kHeroes[] = {"Tempest", "Titan", "Archer", "Blaster", "Vanguard"};
const char* const kItems[] = {"itemWeapon", "itemRing", "itemArmor", "itemShield", "itemCrystal"};

TEST(IconSprites, EveryCatalogPictureLoadsWithoutProblems) {
    testing_support::TempFolder folder;
    Storage storage(folder.path().string(), GB_ASSETS_DIR);
    SpriteLibrary& library = SpriteLibrary::Get();
    library.Clear();
    // Load is judged by the growth of this count, so problems logged earlier do not fail the test.
    const int problemsBefore = Log::ProblemCount();
    library.Load(storage);
    EXPECT_EQ(Log::ProblemCount(), problemsBefore) << Log::LastProblem();

    const std::set<std::string> names = CatalogIcons();
    // 5 heroes × (portrait, two card states, big bust, attack button, 4 skills) + 5 item kinds.
    EXPECT_EQ(names.size(), 5u * 9u + 5u);
    for (const std::string& name : names) {
        const Sprite* s = library.Peek(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(s->triangles.size(), 30u) << name << " is too plain to be a finished picture";
        // Nothing may spill past its rectangle by more than an outline's width,
        // or images would draw over their neighbours.
        EXPECT_GE(s->meshMin.x, s->RectMin().x - 6.0f) << name;
        EXPECT_GE(s->meshMin.y, s->RectMin().y - 6.0f) << name;
        EXPECT_LE(s->meshMax.x, s->RectMax().x + 6.0f) << name;
        EXPECT_LE(s->meshMax.y, s->RectMax().y + 6.0f) << name;
    }
    library.Clear();
}

// One list of cells both places the pictures and tells Measure where to look, so drawing and
// checking share the same layout.
struct Cell {
    std::string sprite;
    Rect at;  // canvas pixels, top-left origin
    Color tint = Color::White();
};

// Mean brightness and the share of pixels that differ from the backdrop.
struct CellStats {
    float luminance = 0.0f;
    float covered = 0.0f;
};

// The rectangle must lie inside the image and hold at least one pixel, since both results are
// divided by the pixel count. The first portrait, 140 by 140 at (10, 40), covers x 10 to 149 and
// 19600 pixels.
CellStats Measure(const gbtest::PngImage& image, Rect at, Color backdrop) {
    CellStats stats;
    int n = 0, differing = 0;
    for (int y = static_cast<int>(at.y); y < static_cast<int>(at.y + at.height); ++y)
        for (int x = static_cast<int>(at.x); x < static_cast<int>(at.x + at.width); ++x) {
            const Color c = image.At(x, y);
            // The weights add up to 1, so white gives 1 and black 0. Backdrop pixels count too, so
            // results compare fairly only between cells of equal size.
            stats.luminance += 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            differing += gbtest::Near(c, backdrop, 0.03f) ? 0 : 1;
            ++n;
        }
    stats.luminance /= static_cast<float>(n);
    stats.covered = static_cast<float>(differing) / static_cast<float>(n);
    return stats;
}

// One contact sheet at the reference size: per hero a row with the HUD
// portrait, both card states, the big bust, the attack button and the four
// skills at the sizes the screens use; the item kinds on the right, each
// untinted and in three grade tints. GB_ICON_SHEET=path keeps the picture.
TEST(IconSprites, ContactSheetShowsEveryPictureAndDimsUnselectedCards) {
    testing_support::TempFolder folder;
    Storage storage(folder.path().string(), GB_ASSETS_DIR);
    SpriteLibrary::Get().Clear();
    ItemGradeTint::Get().Clear();
    Engine engine;
    VideoDef def;
    def.offscreen = true;
    def.width = 1920;
    def.height = 1080;
    auto video = VideoBackendSdl::Create(def);
    ASSERT_NE(video, nullptr);
    // Used both as the background drawn behind the sheet and as the colour Measure compares
    // against; the two must stay equal.
    const Color backdrop = Color::FromHex(0x23283AFF);
    std::vector<Cell> cells;
    for (int row = 0; row < 5; ++row) {
        const std::string h = kHeroes[row];
        // Rows are 212 apart and cells at most 200 high, so the last row runs from 858 to 1058 and
        // stays inside the 1080 lines.
        const float y = 10.0f + row * 212.0f;
        float x = 10.0f;
        // Each call moves x on, so the order of the calls is the order on the sheet. A 140-high
        // picture is set 30 lower to centre it in the row. The ninth picture ends at x 1422, clear
        // of the items at 1480.
        auto add = [&](const std::string& sprite, float w, float hgt) {
            cells.push_back({sprite, Rect(x, y + (200.0f - hgt) * 0.5f, w, hgt)});
            x += w + 14.0f;
        };
        add("hero" + h, 140, 140);
        add("hero" + h + "Select", 164, 200);
        add("hero" + h + "UnSelect", 164, 200);
        add("hero" + h + "Big", 182, 200);
        add("btnAtk" + h, 170, 170);
        for (int k = 1; k <= 4; ++k) add("skill" + h + std::to_string(k), 120, 120);
    }
    const TypeItemDetail grades[] = {TypeItemDetail::Green2, TypeItemDetail::Violet1, TypeItemDetail::OrangeUltra3};
    for (int row = 0; row < 5; ++row) {
        const float y = 20.0f + row * 210.0f;
        cells.push_back({kItems[row], Rect(1480, y, 100, 100)});
        for (int g = 0; g < 3; ++g)
            cells.push_back({kItems[row], Rect(1590.0f + g * 110.0f, y, 100, 100),
                             ItemGradeTint::Get().TintOf(grades[g])});
    }
    {
        // The block destroys the render system while the video backend it was given is still
        // alive, and before the viewport is reset.
        RenderSystem system(*video);
        system.SetBackground(backdrop);
        GameObject* root = engine.scene().CreateObject("Canvas");
        root->AddComponent<UiCanvas>();
        for (const Cell& cell : cells) {
            GameObject* g = UiCanvas::CreateElement(engine.scene(), cell.sprite.c_str(), root);
            UiRect* r = g->GetComponent<UiRect>();
            // With anchors and pivot all zero, the anchored position is the element's own corner,
            // so the cell's coordinates can be used unchanged.
            r->SetAnchors({0, 0}, {0, 0});
            r->pivot = {0, 0};
            r->sizeDelta = {cell.at.width, cell.at.height};
            r->SetAnchoredPosition({cell.at.x, cell.at.y});
            UiImage* image = g->AddComponent<UiImage>();
            image->preserveAspect = true;
            image->color = cell.tint;
            image->SetSprite(cell.sprite);
        }
        const char* keep = std::getenv("GB_ICON_SHEET");
        const std::string path = keep ? keep : (folder.path() / "icons.png").string();
        ASSERT_TRUE(Screenshot::Save(path));
        gbtest::PngImage image;
        ASSERT_TRUE(image.Load(path));
        // Cells are measured in canvas pixels, which match image pixels only when the picture has
        // the reference size.
        ASSERT_EQ(image.width, 1920);
        auto cellOf = [&](const std::string& sprite) {
            for (const Cell& c : cells)
                if (c.sprite == sprite) return c.at;
            ADD_FAILURE() << sprite;
            return Rect();
        };
        for (const Cell& cell : cells)
            EXPECT_GT(Measure(image, cell.at, backdrop).covered, 0.2f) << cell.sprite << " draws too little";
        for (const char* h : kHeroes) {
            const std::string name = h;
            const float on = Measure(image, cellOf("hero" + name + "Select"), backdrop).luminance;
            const float off = Measure(image, cellOf("hero" + name + "UnSelect"), backdrop).luminance;
            // Both cards use 164 by 200 cells, so their means are comparable. If the unselected
            // card measures 0.20, the selected one must exceed 0.28.
            EXPECT_GT(on, off * 1.4f) << name << ": the unselected card must look dimmed";
        }
    }
    WindowViewport::Main() = WindowViewport();
    SpriteLibrary::Get().Clear();
    ItemGradeTint::Get().Clear();
}

}  // namespace
