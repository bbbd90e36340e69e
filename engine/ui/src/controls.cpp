#include "engine/ui/widgets.h"

namespace engine {

bool FieldCodec<FillMethod>::read(FillMethod& v, const Json& j, FieldReader& r) {
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    if (s == "none")
        v = FillMethod::None;
    else if (s == "horizontal")
        v = FillMethod::Horizontal;
    else if (s == "vertical")
        v = FillMethod::Vertical;
    else if (s == "radial")
        v = FillMethod::Radial;
    else {
        r.error("expected a fill method (none, horizontal, vertical or radial), found " + j.dump());
        return false;
    }
    return true;
}

Json FieldCodec<FillMethod>::write(FillMethod v) {
    switch (v) {
        case FillMethod::None:
            return "none";
        case FillMethod::Horizontal:
            return "horizontal";
        case FillMethod::Vertical:
            return "vertical";
        case FillMethod::Radial:
            return "radial";
    }
    return "none";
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
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    const float clamped = std::clamp(v, lo, hi);
    if (clamped == value) return;
    value = clamped;
    onValueChanged.invoke();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return clamp01((value - minValue) / (maxValue - minValue));
}

}  // namespace engine
