#include "engine/ui/press_release.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/key_names.h"

namespace engine {

void PressRelease::describe(TypeBuilder<PressRelease>& t) {
    t.field("interactable", &PressRelease::interactable);
    t.field("onPress", &PressRelease::onPress);
    t.field("onRelease", &PressRelease::onRelease);
    t.operation("Press", &PressRelease::press);
    t.operation("Release", &PressRelease::release);
    t.operation("SetInteractable", &PressRelease::setInteractable);
}

void PressRelease::press() {
    if (held_ || !interactable || !isActiveAndEnabled()) return;
    held_ = true;
    onPress.invoke();
}

// Checks held_ alone, not interactable or activity, so a press that began before the control was
// switched off can still end.
void PressRelease::release() {
    if (!held_) return;
    held_ = false;
    onRelease.invoke();
}

void KeyRelay::describe(TypeBuilder<KeyRelay>& t) {
    keyNameField(t.field("key", &KeyRelay::key));
    t.field("onPress", &KeyRelay::onPress);
    t.field("onRelease", &KeyRelay::onRelease);
}

void KeyRelay::onFrame() {
    const Input* input = world().service<Input>();
    if (!input || key.empty()) return;
    if (!held_ && input->keyDown(key)) {
        held_ = true;
        onPress.invoke();
    }
    // A press and release within one frame still gives both.
    if (held_ && (input->keyUp(key) || !input->key(key))) release();
}

void KeyRelay::release() {
    if (!held_) return;
    held_ = false;
    onRelease.invoke();
}

}  // namespace engine
