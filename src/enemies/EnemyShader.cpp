/*
 * Turns the overlay text into a colour to draw, giving full transparency silently for empty text
 * and with a warning for unreadable text.
 */
#include "enemies/EnemyShader.h"

#include "platform/system/Log.h"
#include "platform/render/TextLayout.h"

namespace gb {

Color EnemyShader::OverlayColor() const {
    if (overlay.empty()) return Color(0.0f, 0.0f, 0.0f, 0.0f);
    Color c;
    if (!TextLayout::ParseColor(overlay, &c)) {
        Log::Warning("EnemyShader ", name, ": unreadable overlay colour \"", overlay, "\"");
        return Color(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return c;
}

}  // namespace gb
