/*
 * Reads a ScreenAnchor by handing the shared name table to readEnumField.
 */
#include "game/ads/screen_anchor_field.h"

namespace engine {

bool FieldCodec<ScreenAnchor>::read(ScreenAnchor& v, const Json& j, FieldReader& r) {
    return readEnumField(kScreenAnchorNames, "a screen position", v, j, r);
}

}  // namespace engine
