/*
 * Shapes tween progress by a named curve and converts curves to and from their names. One table
 * serves parsing, writing and field reading, so a new curve needs an entry there as well as a case
 * in evaluateEase.
 */
#include <cmath>
#include <string>

#include "engine/ui/tween.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;  // the usual overshoot of the Back curves (about 10%)
constexpr int kFlashSteps = 8;     // Flash: four blinks, alternating start and end
constexpr EnumName<Ease> kEaseNames[] = {
    {Ease::Linear, "linear"},       {Ease::InQuad, "inQuad"},   {Ease::OutQuad, "outQuad"},
    {Ease::InOutQuad, "inOutQuad"}, {Ease::InCubic, "inCubic"}, {Ease::OutCubic, "outCubic"},
    {Ease::InBack, "inBack"},       {Ease::OutBack, "outBack"}, {Ease::Flash, "flash"},
};
}  // namespace

float evaluateEase(Ease ease, float t) {
    // Pins both ends exactly. Without the check at 1, Flash would land on step 8, an even one, and
    // finish at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at t = 0.5, where both give 0.5.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InBack:
            // Dips below 0 early on: t = 0.5 gives about -0.088. OutBack mirrors it, with about
            // 1.088 there.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::Flash:
            // Even steps give 0 and odd ones 1: t = 0.2 is step 1, t = 0.3 is step 2.
            return static_cast<int>(t * kFlashSteps) % 2 == 1 ? 1.0f : 0.0f;
    }
    return t;
}

const char* easeName(Ease ease) {
    return enumName(kEaseNames, ease, "linear");
}

bool parseEase(std::string_view name, Ease& out) {
    return parseEnumName(kEaseNames, name, out, NameCase::Ignored);
}

bool FieldCodec<Ease>::read(Ease& v, const Json& j, FieldReader& r) {
    return readEnumField(kEaseNames, "an easing", v, j, r, NameCase::Ignored);
}

}  // namespace engine
