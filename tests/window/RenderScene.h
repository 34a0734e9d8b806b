// The picture the offscreen and window tests draw and check: a blue
// background, a red world square at the view centre, a green canvas panel
// with a white outline, a yellow circle and a line of Vietnamese text.
#pragma once

#include <string>

#include "platform/render/Drawable.h"
#include "window/PngImage.h"

namespace gbtest {

inline const gb::Color kSceneBackground(0.1f, 0.2f, 0.6f);
inline const gb::Color kSceneRed(0.9f, 0.1f, 0.1f);
inline const gb::Color kSceneGreen(0.1f, 0.8f, 0.2f);
inline const gb::Color kSceneYellow(1.0f, 0.85f, 0.1f);
inline constexpr const char* kSceneText = "Tiếng Việt: Độ bền ữ ặ";

class RenderScene : public gb::Drawable {
public:
    void AppendGeometry(gb::Renderer& renderer) override;
};

/// Checks a picture of RenderScene drawn into a window of the image's size;
/// returns "" when it looks right, else what is wrong.
std::string CheckRenderScene(const PngImage& image);

}  // namespace gbtest
