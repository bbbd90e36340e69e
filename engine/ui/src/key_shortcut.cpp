#include "engine/ui/key_shortcut.h"

#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"

#if __has_include("engine/input/input.h")
#include "engine/input/input.h"
#include "engine/input/key_names.h"
#define MENAGERIE_UI_HAS_INPUT 1
#endif

namespace engine {

namespace {
// Content names keys from the input's own list; without input in the build, any text.
FieldInfo& keyField(FieldInfo& f) {
#ifdef MENAGERIE_UI_HAS_INPUT
    return keyNameField(f);
#else
    return f;
#endif
}
}  // namespace

void KeyShortcut::describe(TypeBuilder<KeyShortcut>& t) {
    keyField(t.field("key", &KeyShortcut::key));
}

void KeyToggle::describe(TypeBuilder<KeyToggle>& t) {
    keyField(t.field("key", &KeyToggle::key));
    t.field("target", &KeyToggle::target);
}

void KeyShortcut::onFrame() {
#ifdef MENAGERIE_UI_HAS_INPUT
    auto* input = world().service<Input>();
    if (key.empty() || !input || !input->keyDown(key)) return;
    Button* button = gameObject().get<Button>();
    // Requiring interactable here means a key never runs onLockedClick, unlike a tap.
    if (!button || !button->interactable || !button->isActiveAndEnabled()) return;
    // A panel drawn over the button takes a tap at its centre; it takes the key as well.
    if (auto* layout = world().service<UiLayout>()) {
        // An object with no rectangle skips this test and is clicked directly.
        if (auto rect = layout->rectOf(gameObject());
            rect && layout->topmostButtonAt(rect->center()) != button)
            return;
    }
    button->click();
#endif
}

void KeyToggle::onFrame() {
#ifdef MENAGERIE_UI_HAS_INPUT
    auto* input = world().service<Input>();
    GameObject* shown = target.get();
    if (key.empty() || !shown || !input || !input->keyDown(key)) return;
    shown->setActive(!shown->activeSelf());
#endif
}

}  // namespace engine
