// Cameras: how the player looks at the world (perspective or orthographic) and where on the
// window each view goes (a normalised viewport, so a minimap can sit in a corner). Holds view
// parameters only; the player builds the matrices.
#pragma once

#include "engine/base/math.h"
#include "engine/core/reflection.h"

namespace engine {

// Normalised window rectangle: x, y from the bottom-left, width, height, all 0..1.
struct Viewport {
    float x = 0, y = 0, width = 1, height = 1;
    friend bool operator==(Viewport, Viewport) = default;
};

template <>
struct FieldCodec<Viewport> {
    static bool read(Viewport& v, const Json& j, FieldReader& r);
    static Json write(Viewport v) { return Json::array({v.x, v.y, v.width, v.height}); }
};

class Camera : public Behaviour {
    MENAGERIE_BEHAVIOUR(Camera)

    float fieldOfView = 60;  // vertical, degrees
    float near = 0.1f;
    float far = 1000;
    float depth = 0;  // views with a higher depth are drawn later, over lower ones
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in world units
    Viewport viewport;

    static void describe(TypeBuilder<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView);
        t.field("near", &Camera::near);
        t.field("far", &Camera::far);
        t.field("depth", &Camera::depth);
        t.field("clearColor", &Camera::clearColor);
        t.field("orthographic", &Camera::orthographic);
        t.field("orthographicSize", &Camera::orthographicSize);
        t.field("viewport", &Camera::viewport);
    }
};

struct Cameras {
    // The camera of the main view: among enabled cameras on active objects, the one with the
    // highest depth tagged "MainCamera", else the highest-depth one of all. Ties go to the
    // first in scene order. Null when there is none.
    static Camera* main(const World& world);
    // Every enabled camera on an active object, lowest depth first (the drawing order).
    static std::vector<Camera*> drawOrder(const World& world);
};

}  // namespace engine
