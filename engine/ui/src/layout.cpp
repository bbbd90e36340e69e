#include "engine/ui/layout.h"

#include <algorithm>
#include <climits>

#include "engine/input/input.h"

namespace engine {

namespace {

Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Scale and z rotation of the object about its pivot, placed at pivotPosition in the parent.
Affine2 ownTransform(const GameObject& o, Vec2 pivotPosition) {
    const Vec3 s = o.localScale();
    // Applied right to left: scale, then rotation, then the move. The pivot is the local origin,
    // so scaling and turning leave it in place.
    return Affine2::translation(pivotPosition) *
           Affine2::rotation(o.localRotation().eulerDegrees().z) * Affine2::scaling({s.x, s.y});
}

// Keeps overwriting the result while climbing, so the last canvas found is the outermost.
const Canvas* outermostCanvas(const GameObject& o) {
    const Canvas* found = nullptr;
    for (const GameObject* p = &o; p; p = p->parent())
        if (const Canvas* c = p->get<Canvas>()) found = c;
    return found;
}

// A canvas nested under another is not a root; layOut places it like an ordinary element.
bool isRootCanvas(const GameObject& o) {
    return o.get<Canvas>() && !(o.parent() && o.parent()->getInParent<Canvas>());
}

// Recurses up to the root canvas and composes each transform onto its parent's on the way back. A
// chain that ends without a canvas yields nothing for everything below it.
std::optional<ScreenRect> layOut(const GameObject& o, Vec2 screen) {
    const UiRect* rect = o.get<UiRect>();
    if (isRootCanvas(o)) {
        const Canvas& canvas = *o.get<Canvas>();
        if (!canvas.worldSpace) {
            const float s = canvas.scaleFactor(screen);
            // The local origin is the screen centre, in reference units. With a 1280x720 reference
            // on a 2560x1440 screen, s is 2 and half is 640, 360. The canvas's own UiRect and
            // transform play no part here.
            const Vec2 half{screen.x / (2 * s), screen.y / (2 * s)};
            return ScreenRect{{-half.x, -half.y},
                              half,
                              Affine2::translation(screen * 0.5f) * Affine2::scaling({s, s})};
        }
        // World space: its own units, bottom-left corner at the origin.
        const Vec2 size =
            rect ? rect->sizeDelta : Vec2{canvas.referenceWidth, canvas.referenceHeight};
        const Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
        const Vec2 below = times(size, pivot);
        return ScreenRect{below * -1.0f, size - below, Affine2::translation(below)};
    }
    if (!o.parent()) return std::nullopt;
    const std::optional<ScreenRect> parent = layOut(*o.parent(), screen);
    if (!parent) return std::nullopt;
    if (!rect) {
        // A plain object inside the UI tree passes its parent's rectangle on.
        return ScreenRect{parent->localMin, parent->localMax,
                          parent->toScreen * ownTransform(o, {0, 0})};
    }
    // Example along x: a parent from -640 to 640, anchors 0 and 1, sizeDelta -40 and pivot 0.5
    // give size 1240 and anchor point 0, so the element runs from -620 to 620 about its pivot.
    const Vec2 span = parent->localMax - parent->localMin;
    const Vec2 anchorLow = parent->localMin + times(rect->anchorMin, span);
    const Vec2 anchorHigh = parent->localMin + times(rect->anchorMax, span);
    const Vec2 size = (anchorHigh - anchorLow) + rect->sizeDelta;
    const Vec2 anchorPoint = anchorLow + times(anchorHigh - anchorLow, rect->pivot);
    const Vec2 below = times(size, rect->pivot);
    return ScreenRect{below * -1.0f, size - below,
                      parent->toScreen * ownTransform(o, anchorPoint + rect->anchoredPosition)};
}

// An image counts even when it belongs to no control, which is how a plain panel blocks the
// buttons beneath it.
bool isPointerTarget(const GameObject& o) {
    if (const Image* image = o.get<Image>(); image && image->enabled() && image->raycastTarget)
        return true;
    const Button* button = o.get<Button>();
    if (button && button->enabled()) return true;
    const PressRelease* relay = o.get<PressRelease>();
    return relay && relay->enabled();
}

}  // namespace

std::optional<ScreenRect> UiLayout::rectOf(const GameObject& object) const {
    // layOut would give a plain object its parent's rectangle, so such objects are turned away
    // here.
    if (!object.get<UiRect>() && !object.get<Canvas>()) return std::nullopt;
    if (!outermostCanvas(object)) return std::nullopt;
    return layOut(object, screenSize_);
}

std::vector<UiDrawItem> UiLayout::drawOrder() const {
    struct Sorted {
        int sortOrder;
        UiDrawItem item;
    };
    std::vector<Sorted> items;
    // world_ is unset until the first frameUpdate; until then the current world is used.
    const World* world = world_ ? world_ : World::current();
    if (!world) return {};
    world->forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroying() || !o.get<UiRect>()) return;
        // The outermost canvas decides whether the element shows at all, while the nearest one
        // supplies its sort order.
        const Canvas* root = outermostCanvas(o);
        if (!root || root->worldSpace || !root->isActiveAndEnabled()) return;
        if (std::optional<ScreenRect> rect = layOut(o, screenSize_))
            items.push_back({o.getInParent<Canvas>()->sortOrder, UiDrawItem{&o, root, *rect}});
    });
    // Must be stable: elements with equal sort orders keep the scene order in which they were
    // collected.
    std::stable_sort(items.begin(), items.end(),
                     [](const Sorted& a, const Sorted& b) { return a.sortOrder < b.sortOrder; });
    std::vector<UiDrawItem> out;
    out.reserve(items.size());
    for (Sorted& s : items)
        out.push_back(s.item);
    return out;
}

// Finds in one pass the target that drawOrder would place last at this point, without building or
// sorting a list.
GameObject* UiLayout::topmostTargetAt(Vec2 screenPoint) const {
    const World* world = world_ ? world_ : World::current();
    if (!world) return nullptr;
    GameObject* best = nullptr;
    int bestSort = INT_MIN;
    // Pre-order is draw order within a canvas: a later element is drawn over an earlier one.
    world->forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroying() || !isPointerTarget(o)) return;
        const Canvas* root = outermostCanvas(o);
        if (!root || root->worldSpace || !root->isActiveAndEnabled()) return;
        const int sort = o.getInParent<Canvas>()->sortOrder;
        // Only a strictly lower order loses, so on a tie the later element replaces the earlier.
        // Testing this first also avoids laying out elements that cannot win.
        if (best && sort < bestSort) return;
        const std::optional<ScreenRect> rect = layOut(o, screenSize_);
        if (!rect || !rect->contains(screenPoint)) return;
        best = &o;
        bestSort = sort;
    });
    return best;
}

// Climbs from the target, so a tap on an icon inside a button reaches the button. A
// non-interactable button is still returned, which lets click() run onLockedClick.
Button* UiLayout::topmostButtonAt(Vec2 screenPoint) const {
    for (GameObject* o = topmostTargetAt(screenPoint); o; o = o->parent())
        if (Button* b = o->get<Button>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

PressRelease* UiLayout::topmostPressReleaseAt(Vec2 screenPoint) const {
    for (GameObject* o = topmostTargetAt(screenPoint); o; o = o->parent())
        if (PressRelease* r = o->get<PressRelease>(); r && r->isActiveAndEnabled()) return r;
    return nullptr;
}

Button* UiLayout::pressedButton() const {
    for (const auto& [id, button] : pressed_)
        if (Button* b = button.get()) return b;
    return nullptr;
}

bool UiLayout::isPressed(const Button* button) const {
    if (!button) return false;
    for (const auto& [id, pressed] : pressed_)
        if (pressed.get() == button) return true;
    return false;
}

void UiLayout::pointerPressed(Vec2 screenPoint, int pointer) {
    pressed_[pointer] = topmostButtonAt(screenPoint);
    if (PressRelease* relay = topmostPressReleaseAt(screenPoint)) {
        held_[pointer] = relay;
        relay->press();
    }
}

void UiLayout::pointerReleased(Vec2 screenPoint, int pointer) {
    // A hold ends wherever its pointer goes up.
    if (auto it = held_.find(pointer); it != held_.end()) {
        Ref<PressRelease> relay = it->second;
        held_.erase(it);
        if (PressRelease* r = relay.get()) r->release();
    }
    auto it = pressed_.find(pointer);
    if (it == pressed_.end()) return;
    Button* pressed = it->second.get();
    pressed_.erase(it);
    if (pressed && topmostButtonAt(screenPoint) == pressed) pressed->click();
}

// A thumb that slides off Run lets go of Run, as a finger leaving a real button would; the
// mouse keeps its hold until the button comes up, as on the desktop.
void UiLayout::releaseFingersSlidOff(const Input& input) {
    for (auto it = held_.begin(); it != held_.end();) {
        const Pointer* p = input.pointer(it->first);
        PressRelease* relay = it->second.get();
        if (p && p->touch && p->held && relay && topmostPressReleaseAt(p->position) != relay) {
            it = held_.erase(it);
            relay->release();
        } else {
            ++it;
        }
    }
}

void UiLayout::frameUpdate(World& world) {
    world_ = &world;
    if (source_) {
        // A tap that goes down and up within one frame still counts.
        if (source_->pointerDown()) pointerPressed(source_->pointerPosition());
        if (source_->pointerUp()) pointerReleased(source_->pointerPosition());
        return;
    }
    const Input* input = world.service<Input>();
    if (!input) return;
    for (const PointerEdge& edge : input->pointerEdges()) {
        if (edge.down)
            pointerPressed(edge.position, edge.id);
        else
            pointerReleased(edge.position, edge.id);
    }
    releaseFingersSlidOff(*input);
}

}  // namespace engine
