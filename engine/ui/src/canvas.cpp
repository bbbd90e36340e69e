#include <cmath>

#include "engine/ui/rect.h"

namespace engine {

float Canvas::scaleFactor(Vec2 screenSize) const {
    if (worldSpace) return 1;
    if (referenceWidth <= 0 || referenceHeight <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    // Blending in log space keeps a 2x-wide, 0.5x-tall screen at scale 1 when match is 0.5.
    const float byWidth = std::log2(screenSize.x / referenceWidth);
    const float byHeight = std::log2(screenSize.y / referenceHeight);
    return std::exp2(lerp(byWidth, byHeight, clamp01(match)));
}

}  // namespace engine
