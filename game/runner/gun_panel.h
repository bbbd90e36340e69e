// Gun_Panel: lets a runner button show or hide a panel it does not own (the ad-backed loading
// panel a mode button opens). It switches only its own object.
#pragma once

#include "engine/core/reflection.h"

namespace game {

class Gun_Panel : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_Panel)
    static void describe(engine::TypeBuilder<Gun_Panel>& t) {
        t.operation("Show", &Gun_Panel::Show);
        t.operation("Hide", &Gun_Panel::Hide);
    }
    void Show() { gameObject().setActive(true); }
    void Hide() { gameObject().setActive(false); }
};

}  // namespace game
