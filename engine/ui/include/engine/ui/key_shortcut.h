// KeyShortcut: a key that taps the button on its own object, for players at a keyboard. The key
// does exactly what a tap would: nothing while the button is hidden, not interactable, or
// covered by another panel that would take the tap.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace engine {

class KeyShortcut : public Behaviour {
    MENAGERIE_BEHAVIOUR(KeyShortcut)

    std::string key;  // an input key name: "p", "f", "space", ...

    static void describe(TypeBuilder<KeyShortcut>& t) { t.field("key", &KeyShortcut::key); }

    void onFrame() override;
};

}  // namespace engine
