#include "game/ads/screen_anchor_field.h"

#include <array>

namespace engine {

bool FieldCodec<ScreenAnchor>::read(ScreenAnchor& v, const Json& j, FieldReader& r) {
    constexpr std::array kAll{
        ScreenAnchor::TopLeft,    ScreenAnchor::TopCenter,    ScreenAnchor::TopRight,
        ScreenAnchor::Centered,   ScreenAnchor::CenterLeft,   ScreenAnchor::CenterRight,
        ScreenAnchor::BottomLeft, ScreenAnchor::BottomCenter, ScreenAnchor::BottomRight};
    if (j.is_string())
        for (ScreenAnchor a : kAll)
            if (j.get<std::string>() == screenAnchorName(a)) {
                v = a;
                return true;
            }
    r.error("expected a screen position such as \"top-center\" or \"bottom-left\", found " +
            j.dump());
    return false;
}

}  // namespace engine
