/*
 * Builds, inverts and composes the 2D maps that place UI elements, and answers geometric questions
 * about a placed rectangle. Corners, bounds, centre and size take local points out through
 * toScreen, while contains brings the screen point back through the inverse and compares in local
 * units, so a rotated element is hit only inside its real outline.
 */
#include <cmath>

#include "engine/ui/layout.h"

namespace engine {

Affine2 Affine2::rotation(float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
}

// Inverts the 2x2 part by its determinant, then picks the translation that undoes tx, ty: scale 2
// with tx 10 becomes scale 0.5 with tx -5.
Affine2 Affine2::inverse() const {
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    const float inv = 1 / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// The right-hand map runs first: translation by 10 * scaling by 2 takes x = 3 to 16, the reverse
// order to 26.
Affine2 operator*(const Affine2& o, const Affine2& i) {
    return {o.a * i.a + o.c * i.b, o.b * i.a + o.d * i.b,          o.a * i.c + o.c * i.d,
            o.b * i.c + o.d * i.d, o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
}

Vec2 ScreenRect::corner(int i) const {
    switch (i & 3) {
        case 0:
            return toScreen.apply(localMin);
        case 1:
            return toScreen.apply({localMax.x, localMin.y});
        case 2:
            return toScreen.apply(localMax);
        default:
            return toScreen.apply({localMin.x, localMax.y});
    }
}

Vec2 ScreenRect::min() const {
    Vec2 m = corner(0);
    for (int i = 1; i < 4; ++i)
        m = {std::min(m.x, corner(i).x), std::min(m.y, corner(i).y)};
    return m;
}

Vec2 ScreenRect::max() const {
    Vec2 m = corner(0);
    for (int i = 1; i < 4; ++i)
        m = {std::max(m.x, corner(i).x), std::max(m.y, corner(i).y)};
    return m;
}

Vec2 ScreenRect::center() const {
    return toScreen.apply((localMin + localMax) * 0.5f);
}

Vec2 ScreenRect::size() const {
    const Vec2 w = corner(1) - corner(0), h = corner(3) - corner(0);
    return {std::hypot(w.x, w.y), std::hypot(h.x, h.y)};
}

float ScreenRect::rotationDegrees() const {
    return std::atan2(toScreen.b, toScreen.a) * kRadToDeg;
}

bool ScreenRect::contains(Vec2 screenPoint) const {
    const Affine2 back = toScreen.inverse();
    if (back.a == 0 && back.b == 0 && back.c == 0 && back.d == 0) return false;  // zero size
    const Vec2 p = back.apply(screenPoint);
    // A negative size puts localMin above localMax, so the bounds are ordered before comparing.
    const Vec2 lo{std::min(localMin.x, localMax.x), std::min(localMin.y, localMax.y)};
    const Vec2 hi{std::max(localMin.x, localMax.x), std::max(localMin.y, localMax.y)};
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace engine
