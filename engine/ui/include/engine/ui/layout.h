// UI layout and pointers: the screen rectangle of every UI element under a canvas for the current
// screen size, hit-testing in draw order, and taps on buttons. Each pointer (a finger, the mouse)
// presses on its own: a button is clicked on release when the same pointer also went down on it;
// a hold control is pressed when a pointer goes down on it and released when that pointer goes
// up anywhere, or when a finger slides off it. Reads the pointers; never draws, never changes
// fields.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/press_release.h"
#include "engine/ui/rect.h"
#include "engine/ui/widgets.h"

namespace engine {

class Input;

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 rotation(float degrees);
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 inverse() const;  // identity-safe: a degenerate map inverts to all zeros
    friend Affine2 operator*(const Affine2& outer, const Affine2& inner);
};

// Where an element is on the screen. Its own rectangle is [localMin, localMax] in its local
// units (origin at its pivot); toScreen maps those to screen pixels, scale and rotation included.
struct ScreenRect {
    Vec2 localMin, localMax;
    Affine2 toScreen;

    Vec2 corner(int i) const;  // 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left
    Vec2 min() const;          // axis-aligned bounds on screen
    Vec2 max() const;
    Vec2 center() const;
    Vec2 pivot() const { return toScreen.apply({0, 0}); }
    Vec2 size() const;  // width and height on screen along the element's own axes
    float rotationDegrees() const;
    bool contains(Vec2 screenPoint) const;
};

// The pointer as a frame sees it: whether it went down or up this frame, and where it is.
class PointerSource {
  public:
    virtual ~PointerSource() = default;
    virtual bool pointerDown() const = 0;
    virtual bool pointerUp() const = 0;
    virtual Vec2 pointerPosition() const = 0;
};

// One element to draw, with where it goes.
struct UiDrawItem {
    GameObject* object = nullptr;
    const Canvas* canvas = nullptr;  // the outermost canvas it is under
    ScreenRect rect;
};

class UiLayout : public Service {
  public:
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    // The element's rectangle, or nothing when it has no UiRect (or Canvas) or no canvas above.
    // Inactive elements are laid out too; hit-testing skips them.
    std::optional<ScreenRect> rectOf(const GameObject& object) const;

    // Every active element (UiRect) under an enabled screen-space canvas, back to front: by the
    // sort order of its nearest canvas, then scene order. What the player draws, in its order.
    std::vector<UiDrawItem> drawOrder() const;

    // The button a tap at this point lands on: the topmost active pointer target (an image that
    // is a raycast target, or a button) in draw order, and the first enabled button on it or
    // above it. Null when that target belongs to no button.
    Button* topmostButtonAt(Vec2 screenPoint) const;
    // The hold control under this point, found the same way.
    PressRelease* topmostPressReleaseAt(Vec2 screenPoint) const;

    // What a frame does with a pointer (by its input id); frameUpdate calls these from the
    // pointer source or the input's edges.
    void pointerPressed(Vec2 screenPoint, int pointer = 0);
    void pointerReleased(Vec2 screenPoint, int pointer = 0);
    // A button some pointer holds down now, for the pressed tint (the first, if several are).
    Button* pressedButton() const;
    bool isPressed(const Button* button) const;

    // Overrides the pointer (tests, replays). Without one, the Input service is read if the
    // build has it. The source must outlive its use here; pass null to go back.
    void setPointerSource(const PointerSource* source) { source_ = source; }

    void frameUpdate(World& world) override;

  private:
    World* world_ = nullptr;  // the world that added us, known from the first frame
    Vec2 screenSize_{1280, 720};
    const PointerSource* source_ = nullptr;
    GameObject* topmostTargetAt(Vec2 screenPoint) const;
    void releaseFingersSlidOff(const Input& input);
    std::map<int, Ref<Button>> pressed_;     // by pointer id
    std::map<int, Ref<PressRelease>> held_;  // by pointer id
};

}  // namespace engine
