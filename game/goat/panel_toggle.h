// PanelToggle: lets a button show or hide a panel it does not own (the ad loading screen a
// mode button opens, a dialog's close button). It switches only its own object.
#pragma once

#include "engine/core/reflection.h"

namespace game {

class PanelToggle : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(PanelToggle)
    static void describe(engine::TypeBuilder<PanelToggle>& t) {
        t.operation("Show", &PanelToggle::Show);
        t.operation("Hide", &PanelToggle::Hide);
    }
    void Show() { gameObject().setActive(true); }
    void Hide() { gameObject().setActive(false); }
};

}  // namespace game
