// What a bot sees: the picture as the main camera projects it and the interface as the
// layout lays it out, both in the window's pixels.
#include <algorithm>
#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/graphics/model_renderer.h"
#include "engine/graphics/renderers.h"
#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "headless/bot.h"

namespace app {

using namespace engine;

int BotEyes::width() const {
    const auto* input = world_.service<Input>();
    return input ? input->screenWidth() : 1280;
}

int BotEyes::height() const {
    const auto* input = world_.service<Input>();
    return input ? input->screenHeight() : 720;
}

std::optional<float> BotEyes::depthOf(Vec3 point) const {
    const Camera* camera = Cameras::main(world_);
    if (!camera) return std::nullopt;
    const GameObject& eye = camera->gameObject();
    return dot(point - eye.position(), eye.forward());
}

// The window draws the main camera over the whole screen; this is its projection, in pixels.
std::optional<Vec2> BotEyes::onScreen(Vec3 point) const {
    const std::optional<Vec2> at = projected(point);
    if (!at || at->x < 0 || at->y < 0 || at->x > float(width()) || at->y > float(height()))
        return std::nullopt;
    return at;
}

std::optional<Vec2> BotEyes::projected(Vec3 point) const {
    const Camera* camera = Cameras::main(world_);
    if (!camera) return std::nullopt;
    const GameObject& eye = camera->gameObject();
    const Vec3 rel = point - eye.position();
    const float ahead = dot(rel, eye.forward());
    const float w = float(width()), h = float(height());
    const float aspect = h > 0 ? w / h : 1.0f;
    float halfHeight = 0;
    if (camera->orthographic) {
        halfHeight = std::max(camera->orthographicSize, 0.01f);
    } else {
        if (ahead < std::max(camera->near, 0.01f)) return std::nullopt;
        const float fov = std::clamp(camera->fieldOfView, 1.0f, 170.0f) * kDegToRad;
        halfHeight = ahead * std::tan(fov * 0.5f);
    }
    const float x = dot(rel, eye.right()) / (halfHeight * aspect);
    const float y = dot(rel, eye.up()) / halfHeight;
    return Vec2{(x * 0.5f + 0.5f) * w, (0.5f - y * 0.5f) * h};
}

std::optional<BotEyes::DrawnBox> BotEyes::drawnBox(const GameObject& object,
                                                   bool modelsOnly) const {
    std::optional<DrawnBox> box;
    // The corners of a box from `lo` to `hi`, placed on the object by a shape's offset, turn
    // about y (degrees) and scale, as the window draws it.
    auto add = [&](const GameObject& o, Vec3 lo, Vec3 hi, Vec3 offset, float yaw, Vec3 scale) {
        const float c = std::cos(yaw * kDegToRad), s = std::sin(yaw * kDegToRad);
        for (int i = 0; i < 8; ++i) {
            Vec3 p{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
            p = {p.x * scale.x, p.y * scale.y, p.z * scale.z};
            p = Vec3{c * p.x + s * p.z, p.y, -s * p.x + c * p.z} + offset;
            const std::optional<Vec2> at = projected(o.transformPoint(p));
            if (!at) continue;
            if (!box) box = DrawnBox{*at, *at};
            box->min = {std::min(box->min.x, at->x), std::min(box->min.y, at->y)};
            box->max = {std::max(box->max.x, at->x), std::max(box->max.y, at->y)};
        }
    };
    std::vector<const GameObject*> open{&object};
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        if (!o->activeInHierarchy() || o->destroying()) continue;
        if (const auto* model = o->get<ModelRenderer>();
            model && model->enabled() && model->asset())
            add(*o, model->asset()->bounds.min, model->asset()->bounds.max, model->offset,
                model->yaw, model->scale);
        if (const auto* mesh = o->get<MeshRenderer>(); !modelsOnly && mesh && mesh->enabled())
            add(*o, mesh->size * -0.5f, mesh->size * 0.5f, mesh->offset, 0, Vec3::one());
        for (const GameObject* child : o->children())
            open.push_back(child);
    }
    return box;
}

std::optional<Vec2> BotEyes::onScreen(const GameObject& object) const {
    if (!object.activeInHierarchy()) return std::nullopt;
    return onScreen(object.position());
}

namespace {

// The nearest object at or above `o` with that name.
const GameObject* namedAbove(const GameObject* o, std::string_view name) {
    for (; o; o = o->parent())
        if (o->name() == name) return o;
    return nullptr;
}

}  // namespace

std::vector<SeenThing> BotEyes::things(std::string_view name) const {
    std::vector<SeenThing> out;
    const Camera* camera = Cameras::main(world_);
    if (!camera) return out;
    const Vec3 eye = camera->gameObject().position();
    world_.forEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.destroying()) return;
        const auto* mesh = o.get<MeshRenderer>();
        const auto* model = o.get<ModelRenderer>();
        const auto* sprite = o.get<SpriteRenderer>();
        if (!(mesh && mesh->enabled()) && !(model && model->enabled()) &&
            !(sprite && sprite->enabled()))
            return;
        const GameObject* named = name.empty() ? &o : namedAbove(&o, name);
        if (!named) return;
        const std::optional<Vec2> at = onScreen(o.position());
        if (!at) return;
        out.push_back({named, named->name(), *at, distance(o.position(), eye)});
    });
    std::sort(out.begin(), out.end(),
              [](const SeenThing& a, const SeenThing& b) { return a.distance < b.distance; });
    return out;
}

std::optional<SeenThing> BotEyes::nearest(std::string_view name) const {
    std::vector<SeenThing> all = things(name);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<SeenText> BotEyes::texts() const {
    std::vector<SeenText> out;
    const auto* layout = world_.service<UiLayout>();
    const float h = float(height());
    if (layout) {
        for (const UiDrawItem& item : layout->drawOrder()) {
            const Label* label = item.object->get<Label>();
            if (!label || !label->enabled()) continue;
            SeenText seen;
            seen.text = label->plainText();
            if (seen.text.empty()) continue;
            const Vec2 lo = item.rect.min(), hi = item.rect.max();
            seen.min = {lo.x, h - hi.y};
            seen.max = {hi.x, h - lo.y};
            const Button* button = layout->topmostButtonAt(item.rect.center());
            seen.tappable = (button && button->interactable) ||
                            layout->topmostPressReleaseAt(item.rect.center()) != nullptr;
            out.push_back(std::move(seen));
        }
    }
    world_.forEachObject([&](GameObject& o) {
        const WorldText* text = o.get<WorldText>();
        if (!text || !text->enabled() || !o.activeInHierarchy() || text->text.empty()) return;
        if (auto at = onScreen(o.position())) {
            SeenText seen{text->text, *at, *at};
            seen.inWorld = true;
            out.push_back(std::move(seen));
        }
    });
    return out;
}

std::optional<SeenText> BotEyes::findText(std::string_view part, bool exactly) const {
    std::vector<SeenText> all = texts();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (exactly ? it->text == part : it->text.find(part) != std::string::npos) return *it;
    return std::nullopt;
}

std::vector<MapOverlay> BotEyes::maps() const {
    return mapOverlays(world_);
}

}  // namespace app
