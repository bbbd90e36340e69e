// Keys for players at a keyboard. KeyShortcut taps the button on its own object and does exactly
// what a tap would: nothing while the button is hidden, not interactable, or covered by another
// panel that would take the tap. KeyToggle shows and hides an object.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace engine {

class KeyShortcut : public Behaviour {
    MENAGERIE_BEHAVIOUR(KeyShortcut)

    std::string key;  // an input key name: "p", "f", "space", ...

    static void describe(TypeBuilder<KeyShortcut>& t);

    void onFrame() override;
};

// KeyToggle: a key that shows and hides an object (a diagnostic overlay, say).
class KeyToggle : public Behaviour {
    MENAGERIE_BEHAVIOUR(KeyToggle)

    std::string key;
    ObjectRef target;

    static void describe(TypeBuilder<KeyToggle>& t);

    void onFrame() override;
};

}  // namespace engine
