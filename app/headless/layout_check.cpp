#include "headless/layout_check.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/graphics/model_renderer.h"
#include "engine/graphics/renderers.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"
#include "headless/bot.h"
#include "player/text.h"

namespace app {

using namespace engine;

namespace {

struct Box {
    Vec2 min, max;
    float area() const { return std::max(0.0f, max.x - min.x) * std::max(0.0f, max.y - min.y); }
};

Box overlap(const Box& a, const Box& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

bool within(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

player::FontLibrary* fonts() {
    static std::unique_ptr<player::FontLibrary> library = [] {
        auto made = std::make_unique<player::FontLibrary>();
        if (!made->loadDefault()) made.reset();
        return made;
    }();
    return library.get();
}

// Shapes are drawn as backgrounds; any other sprite is an icon or a badge.
bool isIcon(const Image& image) {
    return !image.sprite.empty() && image.sprite != "rounded" && image.sprite != "circle" &&
           image.sprite != "dot";
}

struct Text {
    const GameObject* object;
    Box ink;            // where the glyphs go
    std::size_t drawn;  // its place in the draw order
};

// A plain shape drawn solid enough to hide what lies under it. A fill (a charge's cooldown) and
// a see-through tint are not: the text under them still reads.
bool hides(const Image& image) {
    return image.enabled() && !isIcon(image) && image.color.a >= 0.9f &&
           image.fillMethod == FillMethod::None;
}

// The button an element belongs to, if any: its own parts are laid out together.
const GameObject* owningButton(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->get<Button>()) return o;
    return nullptr;
}

constexpr float kSlack = 2;  // pixels of rounding forgiven

// A bar of the world (a slider drawn as a mesh, not laid out on a canvas) or a world label.
// A label counts over something that moves by its animator (an animal, the runner's car), not
// one written on a thing, as a gate's operation is on its door.
bool isWorldBar(const GameObject& o) {
    if (o.get<UiRect>()) return false;
    const auto* mesh = o.get<MeshRenderer>();
    if (o.get<Slider>() && mesh && mesh->enabled()) return true;
    return o.get<WorldText>() && o.parent() && o.parent()->get<Animator>();
}

// Bars and labels over animals are read above their heads: the bar's box on the picture lies
// above the box its animal's model is drawn in, never across the animal.
void checkWorldBars(World& world, std::vector<std::string>& problems) {
    const BotEyes eyes(world);
    world.forEachObject([&](GameObject& bar) {
        if (!bar.activeInHierarchy() || bar.destroying() || !isWorldBar(bar)) return;
        const GameObject* animal = bar.parent();
        if (!animal) return;
        const std::optional<BotEyes::DrawnBox> body = eyes.drawnBox(*animal, true);
        if (!body) return;
        // The bar's own box: its mesh, or a label's anchor point.
        std::optional<BotEyes::DrawnBox> drawn;
        if (bar.get<WorldText>()) {
            if (const std::optional<Vec2> at = eyes.projected(bar.position()))
                drawn = BotEyes::DrawnBox{*at, *at};
        } else {
            drawn = eyes.drawnBox(bar);
        }
        if (!drawn || drawn->max.x < 0 || drawn->min.x > float(eyes.width()) || drawn->max.y < 0 ||
            drawn->min.y > float(eyes.height()))
            return;
        const bool across = drawn->max.y > body->min.y + kSlack && drawn->max.x > body->min.x &&
                            drawn->min.x < body->max.x;
        if (across)
            problems.push_back("the bar " + bar.path() + " is drawn across the model of " +
                               animal->path() + ", not above its head");
    });
}

}  // namespace

std::vector<std::string> layoutProblems(World& world) {
    std::vector<std::string> problems;
    auto* layout = world.service<UiLayout>();
    player::FontLibrary* library = fonts();
    if (!layout || !library) return problems;
    const Vec2 screen = layout->screenSize();
    const std::vector<UiDrawItem> items = layout->drawOrder();

    // An opaque image over the whole screen hides all drawn before it: only what follows the
    // last such one is seen.
    const float screenArea = screen.x * screen.y;
    auto fullScreen = [&](const UiDrawItem& item) {
        const Image* image = item.object->get<Image>();
        return image && image->enabled() &&
                       Box{item.rect.min(), item.rect.max()}.area() >= 0.95f * screenArea
                   ? image
                   : nullptr;
    };
    // So does a modal panel's see-through dimming, for all a player can read or tap there.
    std::size_t firstSeen = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (const Image* image = fullScreen(items[i]);
            image && (image->color.a >= 0.99f || (image->raycastTarget && image->color.a >= 0.3f)))
            firstSeen = i;

    std::vector<Text> texts;
    std::vector<std::pair<const GameObject*, Box>> icons, tappables;
    std::vector<std::pair<std::size_t, Box>> covers;  // solid shapes, by draw place
    for (std::size_t index = firstSeen; index < items.size(); ++index) {
        const UiDrawItem& item = items[index];
        const GameObject& o = *item.object;
        const Box box{item.rect.min(), item.rect.max()};
        const float scale = item.canvas ? item.canvas->scaleFactor(screen) : 1.0f;
        if (const Label* label = o.get<Label>(); label && label->enabled()) {
            const std::string text = label->plainText();
            if (!text.empty()) {
                float size = label->fontSize;
                bool bold = label->bold;
                for (const TextRun& run : label->runs()) {
                    size = std::max(size, run.fontSize);
                    bold = bold || run.bold;
                }
                const player::FontAtlas& atlas = library->atlas(size * scale, bold);
                const float w = box.max.x - box.min.x, h = box.max.y - box.min.y;
                Vec2 need = player::measureText(atlas, text, 0);
                bool fits = need.x <= w + kSlack && need.y <= h + kSlack;
                if (!fits && label->wrap) {
                    need = player::measureText(atlas, text, w);
                    // A word broken between its letters does not fit either.
                    bool wordFits = true;
                    std::string word;
                    for (char c : text + " ") {
                        if (c == ' ' || c == '\n') {
                            if (!word.empty() && player::measureText(atlas, word).x > w + kSlack)
                                wordFits = false;
                            word.clear();
                        } else {
                            word += c;
                        }
                    }
                    fits = wordFits && need.y <= h + kSlack;
                }
                if (!fits)
                    problems.push_back("the text \"" + text.substr(0, 40) + "\" of " + o.path() +
                                       " needs " + std::to_string(int(need.x)) + " x " +
                                       std::to_string(int(need.y)) + " px at its font size, in " +
                                       std::to_string(int(w)) + " x " + std::to_string(int(h)));
                // The block of glyphs, aligned in the box as it is drawn.
                const float iw = std::min(need.x, w), ih = std::min(need.y, h);
                Vec2 at = box.min;
                if (label->alignment.horizontal == HorizontalAlign::Center) at.x += (w - iw) / 2;
                if (label->alignment.horizontal == HorizontalAlign::Right) at.x += w - iw;
                if (label->alignment.vertical == VerticalAlign::Middle) at.y += (h - ih) / 2;
                if (label->alignment.vertical == VerticalAlign::Top) at.y += h - ih;
                texts.push_back({&o, {at, {at.x + iw, at.y + ih}}, index});
            }
        }
        if (const Image* image = o.get<Image>();
            image && image->enabled() && isIcon(*image) && image->color.a > 0.01f)
            icons.push_back({&o, box});
        if (const Image* image = o.get<Image>(); image && hides(*image))
            covers.push_back({index, box});
        const Button* button = o.get<Button>();
        const PressRelease* hold = o.get<PressRelease>();
        // Tappable where a tap somewhere on it (its middle or a quarter in) reaches it.
        bool reached = false;
        for (float fx : {0.5f, 0.25f, 0.75f})
            for (float fy : {0.5f, 0.25f, 0.75f}) {
                const Vec2 at{box.min.x + (box.max.x - box.min.x) * fx,
                              box.min.y + (box.max.y - box.min.y) * fy};
                reached = reached ||
                          (button && button->enabled() && layout->topmostButtonAt(at) == button) ||
                          (hold && hold->enabled() && layout->topmostPressReleaseAt(at) == hold);
            }
        if (reached) tappables.push_back({&o, box});
    }

    for (const auto& [icon, box] : icons)
        for (const Text& text : texts)
            if (overlap(box, text.ink).area() > 4 && !within(text.object, icon))
                problems.push_back("the icon " + icon->path() + " covers the text of " +
                                   text.object->path());
    // A solid shape drawn after a text, over its glyphs, hides it: a button or a panel laid over
    // a caption that is shown at the same time.
    for (const Text& text : texts)
        for (const auto& [drawn, box] : covers) {
            if (drawn <= text.drawn) continue;
            const GameObject* cover = items[drawn].object;
            if (within(text.object, cover)) continue;
            const GameObject* button = owningButton(cover);
            if (button && button == owningButton(text.object)) continue;
            if (overlap(box, text.ink).area() > 0.1f * text.ink.area() + 4) {
                problems.push_back("the text of " + text.object->path() + " is hidden behind " +
                                   cover->path());
                break;
            }
        }
    // A button lying across the edge of a card or a bar (well partly on it, partly off) looks
    // misplaced, even where no text of the card is under it. Buttons that only butt against
    // a frame's edge are left alone.
    for (const auto& [tappable, box] : tappables)
        for (const auto& [drawn, coverBox] : covers) {
            const GameObject* cover = items[drawn].object;
            if (within(tappable, cover) || within(cover, tappable) || owningButton(cover)) continue;
            // Only parts of one screen: a panel of its own may come and go over others.
            const GameObject* common = cover->parent();
            while (common && !within(tappable, common))
                common = common->parent();
            if (!common || common->get<Canvas>()) continue;
            const float shared = overlap(box, coverBox).area();
            if (shared > 0.1f * box.area() && shared < box.area() - 1 &&
                shared < coverBox.area() - 1) {
                problems.push_back("the tappable " + tappable->path() +
                                   " lies across the edge of " + cover->path());
                break;
            }
        }
    for (std::size_t i = 0; i < tappables.size(); ++i)
        for (std::size_t j = i + 1; j < tappables.size(); ++j) {
            const auto& [a, boxA] = tappables[i];
            const auto& [b, boxB] = tappables[j];
            if (within(a, b) || within(b, a)) continue;
            // A button lying wholly on a larger tap-anywhere surface, drawn over it, is the
            // surface's exception, not a clash.
            const Box both = overlap(boxA, boxB);
            if (both.area() >= boxB.area() - 1) continue;
            if (overlap(boxA, boxB).area() > 1)
                problems.push_back("the tappable " + a->path() + " and " + b->path() + " overlap");
        }

    // A modal panel: a see-through raycast image over the whole screen, dimming the game behind
    // it and taking every tap. What another canvas draws over it (a bar, a label of the world)
    // lies over the panel; what its own canvas draws after it is the panel's screen, by design.
    for (std::size_t m = firstSeen; m < items.size(); ++m) {
        const GameObject& panel = *items[m].object;
        const Image* image = fullScreen(items[m]);
        if (!image || !image->raycastTarget || image->color.a < 0.3f || image->color.a >= 0.99f)
            continue;
        for (std::size_t k = m + 1; k < items.size(); ++k) {
            const GameObject& over = *items[k].object;
            if (within(&over, &panel) || items[k].canvas == items[m].canvas) continue;
            const Image* overImage = over.get<Image>();
            const Label* overLabel = over.get<Label>();
            const bool drawn = (overImage && overImage->enabled() && overImage->color.a > 0.01f) ||
                               (overLabel && overLabel->enabled() && !overLabel->text.empty());
            if (drawn)
                problems.push_back(over.path() + " is drawn over the modal panel " + panel.path());
        }
        break;  // what lies over the first modal is named; the rest is its business
    }
    checkWorldBars(world, problems);
    return problems;
}

std::vector<std::string> layoutProblemsOfEveryPanel(World& world) {
    std::vector<std::string> problems;
    auto* layout = world.service<UiLayout>();
    if (!layout) return problems;
    // The panels: inactive elements whose parent is shown, under a screen canvas.
    std::vector<GameObject*> panels;
    world.forEachObject([&](GameObject& o) {
        if (o.activeSelf() || !o.parent() || !o.parent()->activeInHierarchy()) return;
        if (!layout->rectOf(o)) return;
        const Canvas* canvas = nullptr;
        for (const GameObject* p = &o; p; p = p->parent())
            if (const Canvas* c = p->get<Canvas>()) canvas = c;
        if (canvas && !canvas->worldSpace) panels.push_back(&o);
    });
    for (const std::string& p : layoutProblems(world))
        problems.push_back(p);
    const Vec2 screen = layout->screenSize();
    // A whole-screen element is a screen of its canvas (a menu's page, a card on its dimmed
    // backdrop): the game shows one such at a time, so its whole-screen siblings go while it is
    // shown. Screens the game does show together are met in play, where they are checked as
    // they are.
    auto isScreen = [&](const GameObject& o) {
        const std::optional<ScreenRect> r = layout->rectOf(o);
        return r &&
               (r->max().x - r->min().x) * (r->max().y - r->min().y) >= 0.95f * screen.x * screen.y;
    };
    for (GameObject* panel : panels) {
        std::vector<GameObject*> hidden;
        if (isScreen(*panel))
            for (GameObject* sibling : panel->parent()->children())
                if (sibling != panel && sibling->activeSelf() && isScreen(*sibling)) {
                    sibling->setActive(false);
                    hidden.push_back(sibling);
                }
        panel->setActive(true);
        for (const std::string& p : layoutProblems(world))
            problems.push_back("with " + panel->path() + " shown: " + p);
        panel->setActive(false);
        for (GameObject* sibling : hidden)
            sibling->setActive(true);
    }
    std::sort(problems.begin(), problems.end());
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    return problems;
}

}  // namespace app
