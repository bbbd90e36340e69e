// Controls held down rather than tapped. PressRelease is an on-screen control that runs onPress
// when the pointer goes down on it and onRelease when the hold ends; KeyRelay does the same for a
// key, so desktop bindings are content. A release always follows a press: when the pointer goes
// up anywhere (slid off the control, a panel drawn over it), and when the control is disabled,
// deactivated or destroyed while held. A disabled or non-interactable control starts no press.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/reflection.h"

namespace engine {

class PressRelease : public Behaviour {
    MENAGERIE_BEHAVIOUR(PressRelease)

    bool interactable = true;
    Event onPress;
    Event onRelease;

    static void describe(TypeBuilder<PressRelease>& t);

    // The pointer (or a scenario) went down on the control: onPress, unless already held.
    void press();
    // The hold ends: onRelease, once per press.
    void release();
    bool held() const { return held_; }
    void setInteractable(bool value) { interactable = value; }

    void onDisable() override { release(); }
    void onDestroy() override { release(); }

  private:
    bool held_ = false;
};

class KeyRelay : public Behaviour {
    MENAGERIE_BEHAVIOUR(KeyRelay)

    std::string key;  // a key name as the input service knows it ("J", "Space")
    Event onPress;
    Event onRelease;

    static void describe(TypeBuilder<KeyRelay>& t);
    void onFrame() override;
    void onDisable() override { release(); }
    void onDestroy() override { release(); }

  private:
    void release();
    bool held_ = false;
};

// The desktop player's help line for the scene that holds it: which keys and controls it uses.
class ControlHelp : public Behaviour {
    MENAGERIE_BEHAVIOUR(ControlHelp)

    std::string text;

    static void describe(TypeBuilder<ControlHelp>& t) { t.field("text", &ControlHelp::text); }
};

}  // namespace engine
