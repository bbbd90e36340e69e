// UI rectangles and canvases: the anchor model of every UI element and the screen scaling of
// the canvases they live under. Owns only this data; layout maths live in layout.h, drawing in
// the desktop player. Pixel coordinates everywhere, origin at the bottom-left of the screen.
#pragma once

#include "engine/base/math.h"
#include "engine/core/reflection.h"

namespace engine {

// The rectangle of a UI element relative to its parent's rectangle. With both anchors at one
// point, sizeDelta is the size; spread apart, sizeDelta is added to the anchored span.
// anchoredPosition places the pivot relative to the anchor point (anchors blended by pivot).
class UiRect : public Behaviour {
    MENAGERIE_BEHAVIOUR(UiRect)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    static void describe(TypeBuilder<UiRect>& t) {
        t.field("anchorMin", &UiRect::anchorMin);
        t.field("anchorMax", &UiRect::anchorMax);
        t.field("pivot", &UiRect::pivot);
        t.field("anchoredPosition", &UiRect::anchoredPosition);
        t.field("sizeDelta", &UiRect::sizeDelta);
    }
};

// The root of a UI tree. A screen-space canvas covers the screen and scales its reference size
// to it: `match` 0 follows the width, 1 the height, between blends the two logarithmically.
// A world-space canvas is laid out in its own units and is never hit by the pointer.
class Canvas : public Behaviour {
    MENAGERIE_BEHAVIOUR(Canvas)

    float referenceWidth = 1280;
    float referenceHeight = 720;
    int sortOrder = 0;
    bool worldSpace = false;
    float match = 0.5f;

    // Reference pixels to screen pixels for a screen of this size.
    float scaleFactor(Vec2 screenSize) const;

    static void describe(TypeBuilder<Canvas>& t) {
        t.field("referenceWidth", &Canvas::referenceWidth);
        t.field("referenceHeight", &Canvas::referenceHeight);
        t.field("sortOrder", &Canvas::sortOrder);
        t.field("worldSpace", &Canvas::worldSpace);
        t.field("match", &Canvas::match);
    }
};

}  // namespace engine
