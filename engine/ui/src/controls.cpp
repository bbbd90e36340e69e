/*
 * Runs what a tap or a new value does to a control, and reads and writes fill method names through
 * one table.
 */
#include "engine/ui/widgets.h"

namespace engine {

namespace {
constexpr EnumName<FillMethod> kFillMethods[] = {{FillMethod::None, "none"},
                                                 {FillMethod::Horizontal, "horizontal"},
                                                 {FillMethod::Vertical, "vertical"},
                                                 {FillMethod::Radial, "radial"}};
}  // namespace

bool FieldCodec<FillMethod>::read(FillMethod& v, const Json& j, FieldReader& r) {
    return readEnumField(kFillMethods, "a fill method", v, j, r);
}

Json FieldCodec<FillMethod>::write(FillMethod v) {
    return enumName(kFillMethods, v, "none");
}

void Button::click() {
    if (!isActiveAndEnabled()) return;
    if (!interactable) {
        onLockedClick.invoke();
        return;
    }
    onClick.invoke();
}

Color Button::tint(bool pressed) const {
    if (!interactable) return disabledColor;
    return pressed ? pressedColor : normalColor;
}

void Slider::setValue(float v) {
    // std::clamp needs lo <= hi, so a range written backwards is ordered first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    const float clamped = std::clamp(v, lo, hi);
    if (clamped == value) return;
    // Stored before the event runs, so a listener reads the new value, and one that sets the same
    // value again stops at the check above.
    value = clamped;
    onValueChanged.invoke();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for a reversed range too: min 10, max 0, value 2.5 gives 0.75.
    return clamp01((value - minValue) / (maxValue - minValue));
}

}  // namespace engine
