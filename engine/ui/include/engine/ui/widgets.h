// UI widgets: text labels (with a small rich-text subset), images, buttons, sliders and labels
// placed in the 3D world. They hold what the desktop player draws and what a tap does; they
// never draw, lay out or read input themselves (layout.h does the last two).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/event.h"
#include "engine/core/reflection.h"

namespace engine {

// ---- Text --------------------------------------------------------------------------------------

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// Written "vertical-horizontal", e.g. "middle-center" or "top-left"; either order is read.
struct TextAlignment {
    VerticalAlign vertical = VerticalAlign::Middle;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    friend bool operator==(TextAlignment, TextAlignment) = default;
};
bool parseTextAlignment(std::string_view text, TextAlignment& out);
std::string formatTextAlignment(TextAlignment alignment);

template <>
struct FieldCodec<TextAlignment> {
    static bool read(TextAlignment& v, const Json& j, FieldReader& r);
    static Json write(TextAlignment v) { return formatTextAlignment(v); }
};

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    float fontSize = 24;
    bool bold = false;
    std::optional<Color> color;  // none: the label's colour
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits rich text into runs. Understood tags: <size=N>, <b>, <color=#rrggbb(aa)> and their
// closing tags, nested; anything else (or a closing tag with no opener) stays as literal text.
std::vector<TextRun> parseRichText(std::string_view text, float baseSize, bool baseBold);

class Label : public Behaviour {
    MENAGERIE_BEHAVIOUR(Label)

    std::string text;
    float fontSize = 24;
    Color color = Color::white();
    TextAlignment alignment;
    bool bold = false;
    bool wrap = true;

    std::vector<TextRun> runs() const { return parseRichText(text, fontSize, bold); }
    std::string plainText() const;

    static void describe(TypeBuilder<Label>& t) {
        t.field("text", &Label::text);
        t.field("fontSize", &Label::fontSize);
        t.field("color", &Label::color);
        t.field("alignment", &Label::alignment);
        t.field("bold", &Label::bold);
        t.field("wrap", &Label::wrap);
    }
};

// ---- Images ------------------------------------------------------------------------------------

enum class FillMethod { None, Horizontal, Vertical, Radial };

template <>
struct FieldCodec<FillMethod> {
    static bool read(FillMethod& v, const Json& j, FieldReader& r);
    static Json write(FillMethod v);
};

class Image : public Behaviour {
    MENAGERIE_BEHAVIOUR(Image)

    Color color = Color::white();
    std::string sprite;  // a named shape or icon the player knows how to draw
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    bool raycastTarget = true;

    static void describe(TypeBuilder<Image>& t) {
        t.field("color", &Image::color);
        t.field("sprite", &Image::sprite);
        t.field("fillAmount", &Image::fillAmount);
        t.field("fillMethod", &Image::fillMethod);
        t.field("raycastTarget", &Image::raycastTarget);
    }
};

// ---- Controls ----------------------------------------------------------------------------------

class Button : public Behaviour {
    MENAGERIE_BEHAVIOUR(Button)

    bool interactable = true;
    Event onClick;
    Event onLockedClick;  // a tap while not interactable (a locked level says it is locked)
    Color normalColor = Color::white();
    Color highlightColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // What a tap does: runs onClick when interactable, active and enabled; onLockedClick when
    // active and enabled but not interactable.
    void click();
    void setInteractable(bool value) { interactable = value; }
    // The tint to draw with, given whether the pointer is holding this button down.
    Color tint(bool pressed) const;

    static void describe(TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable);
        t.field("onClick", &Button::onClick);
        t.field("onLockedClick", &Button::onLockedClick);
        t.field("normalColor", &Button::normalColor);
        t.field("highlightColor", &Button::highlightColor);
        t.field("pressedColor", &Button::pressedColor);
        t.field("disabledColor", &Button::disabledColor);
        t.operation("Click", &Button::click);
        t.operation("SetInteractable", &Button::setInteractable);
    }
};

class Slider : public Behaviour {
    MENAGERIE_BEHAVIOUR(Slider)

    float value = 1;
    float minValue = 0;
    float maxValue = 1;
    Event onValueChanged;

    // Clamps to [minValue, maxValue]; runs onValueChanged when the stored value changes.
    void setValue(float v);
    // 0..1 position of the value within the range (0 when the range is empty).
    float normalizedValue() const;

    static void describe(TypeBuilder<Slider>& t) {
        t.field("value", &Slider::value);
        t.field("minValue", &Slider::minValue);
        t.field("maxValue", &Slider::maxValue);
        t.field("onValueChanged", &Slider::onValueChanged);
        t.operation("SetValue", &Slider::setValue);
    }
};

// ---- World labels ------------------------------------------------------------------------------

// Text shown at this object's position in the 3D world (gate operations, hit counters).
class WorldText : public Behaviour {
    MENAGERIE_BEHAVIOUR(WorldText)

    std::string text;
    Color color = Color::white();
    float size = 1;
    bool faceCamera = true;

    static void describe(TypeBuilder<WorldText>& t) {
        t.field("text", &WorldText::text);
        t.field("color", &WorldText::color);
        t.field("size", &WorldText::size);
        t.field("faceCamera", &WorldText::faceCamera);
    }
};

}  // namespace engine
