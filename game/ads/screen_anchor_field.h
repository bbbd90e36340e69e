// Lets a scene name an ad's screen position ("top-center", "bottom-left", ...) in an editor
// field, with the same words the ad network prints.
#pragma once

#include "engine/ads/ad_network.h"
#include "engine/core/reflection.h"

namespace engine {

template <>
struct FieldCodec<ScreenAnchor> {
    static bool read(ScreenAnchor& v, const Json& j, FieldReader& r);
    static Json write(ScreenAnchor v) { return screenAnchorName(v); }
};

}  // namespace engine
