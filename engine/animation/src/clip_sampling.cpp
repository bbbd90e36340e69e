// Interpolation between keys.
#include <algorithm>
#include <tuple>

#include "engine/animation/clip_player.h"

namespace engine {

namespace {
// The key pair around t and the blend between them; a == b outside the keyed range.
template <class Key>
std::tuple<const Key*, const Key*, float> around(const std::vector<Key>& keys, float t) {
    auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                  [](float time, const Key& k) { return time < k.time; });
    if (after == keys.begin()) return {&keys.front(), &keys.front(), 0.0f};
    if (after == keys.end()) return {&keys.back(), &keys.back(), 0.0f};
    const Key& a = *(after - 1);
    const Key& b = *after;
    const float span = b.time - a.time;
    return {&a, &b, span > 0 ? (t - a.time) / span : 1.0f};
}
}  // namespace

Vec3 samplePosition(const std::vector<PositionKey>& keys, float t) {
    auto [a, b, u] = around(keys, t);
    return lerp(a->value, b->value, u);
}

Quat sampleRotation(const std::vector<RotationKey>& keys, float t) {
    auto [a, b, u] = around(keys, t);
    return Quat::slerp(a->value, b->value, u);
}

}  // namespace engine
