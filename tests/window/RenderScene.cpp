/*
 * Draws a fixed picture and checks a screenshot of it. Both halves use the same rectangles and
 * colours, and the check maps world and canvas positions to image pixels through a WindowViewport
 * set to the image's size. Single points are sampled for the shapes, while the text is judged by
 * counting pixels. Problems add up in one string, so a single run reports all of those found.
 */
#include "window/RenderScene.h"

#include <sstream>

#include "platform/render/Renderer.h"
#include "platform/render/Text.h"
#include "platform/window/WindowViewport.h"

using namespace gb;

namespace gbtest {

namespace {
const Rect kPanel(40, 40, 400, 200);          // canvas pixels
const Rect kTextBox(100, 780, 1700, 160);     // canvas pixels
const glm::vec2 kCircleCentre(1600, 200);     // canvas pixels
constexpr float kCircleRadius = 120.0f;
}  // namespace

void RenderScene::AppendGeometry(Renderer& renderer) {
    // Two units wide and centred on the world origin, the point the check samples for red.
    renderer.FillRect(DrawState(RenderLayer::World), {-1, -1, 2, 2}, kSceneRed);
    // Canvas orders run from 0 for the fills to 1 for the panel's outline and 2 for the text.
    DrawState ui(RenderLayer::Canvas, 0);
    renderer.FillRect(ui, kPanel, kSceneGreen);
    renderer.DrawRect(DrawState(RenderLayer::Canvas, 1), kPanel, 8, Color::White());
    renderer.FillCircle(ui, kCircleCentre, kCircleRadius, kSceneYellow);
    TextStyle style;
    style.size = 96;
    style.alignH = TextAlignH::Center;
    style.alignV = TextAlignV::Middle;
    style.effect = TextEffect::Outline;
    style.effectSize = 5;
    Text::Draw(renderer, DrawState(RenderLayer::Canvas, 2), kSceneText, style, kTextBox);
}

std::string CheckRenderScene(const PngImage& image) {
    std::ostringstream problems;
    WindowViewport mapping;
    mapping.SetWindowSize({image.width, image.height});
    // Positions are truncated to whole pixels; one outside the image reads as transparent black.
    auto at = [&](glm::vec2 window) { return image.At(static_cast<int>(window.x), static_cast<int>(window.y)); };
    auto expect = [&](const char* what, glm::vec2 window, const Color& want) {
        const Color got = at(window);
        if (!Near(got, want))
            problems << what << " at " << window.x << "," << window.y << " is " << got.r << " " << got.g << " "
                     << got.b << "; ";
    };
    expect("world square", mapping.WorldToWindow({0, 0}), kSceneRed);
    expect("background", mapping.WorldToWindow({3, -2}), kSceneBackground);
    expect("panel", mapping.CanvasToWindow(kPanel.center()), kSceneGreen);
    // Three canvas pixels below the panel's top edge, to land on the outline, which is 8 thick.
    expect("panel outline", mapping.CanvasToWindow({kPanel.center().x, kPanel.y + 3}), Color::White());
    expect("circle", mapping.CanvasToWindow(kCircleCentre), kSceneYellow);
    // The offset is 120 * 0.8 = 96 on both axes, about 136 from the centre. That is outside the
    // radius of 120 but inside the circle's bounding square, so a filled square would be caught.
    expect("outside circle", mapping.CanvasToWindow(kCircleCentre + glm::vec2(kCircleRadius * 0.8f)), kSceneBackground);
    // Without side bars there is no black to sample, so the check is left out.
    if (mapping.letterbox().x > 0) expect("left bar", {mapping.letterbox().x * 0.5f, image.height * 0.5f}, Color::Black());

    // The text: white glyph pixels with a dark outline, inside its box only.
    const glm::vec2 t0 = mapping.CanvasToWindow({kTextBox.x, kTextBox.y});
    const glm::vec2 t1 = mapping.CanvasToWindow({kTextBox.xMax(), kTextBox.yMax()});
    const int white = image.Count(int(t0.x), int(t0.y), int(t1.x), int(t1.y),
                                  [](const Color& c) { return Near(c, Color::White(), 0.1f); });
    const int dark = image.Count(int(t0.x), int(t0.y), int(t1.x), int(t1.y),
                                 [](const Color& c) { return c.r + c.g + c.b < 0.3f; });
    const int area = int(t1.x - t0.x) * int(t1.y - t0.y);
    // Glyph shapes vary with rendering, so only minimum shares are asked for: 2% white here and 1%
    // dark below. If the box covered 1700 by 160 image pixels, the area would be 272000 and the
    // minimums 5440 and 2720.
    if (white < area / 50) problems << "too few text pixels (" << white << " of " << area << "); ";
    if (dark < area / 100) problems << "no outline around the text (" << dark << "); ";
    // Starts 4 pixels under the box, leaving a margin at its edge, and stops above the bottom
    // letterbox bar.
    const int strayWhite = image.Count(int(t0.x), int(t1.y) + 4, int(t1.x), image.height - mapping.letterbox().y,
                                       [](const Color& c) { return Near(c, Color::White(), 0.1f); });
    if (strayWhite > 0) problems << strayWhite << " white pixels below the text box; ";
    return problems.str();
}

}  // namespace gbtest
