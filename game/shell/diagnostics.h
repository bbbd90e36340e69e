// The back key that quits, and the small diagnostic counters of frames per second.
#pragma once

#include "engine/core/reflection.h"
#include "engine/ui/widgets.h"

namespace game {

// ---- Quit: the back key (escape) quits the application at once ----
class Quit : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Quit)
    void onFirstFrame() override {}
    void onFrame() override;
};

// ---- ram_checker: editor-filled references kept for scene tools; nothing acts on them ----
class ram_checker : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(ram_checker)
    static engine::Ref<ram_checker> instanceeed;
    int ram_index = 0;
    std::vector<engine::ObjectRef> Obbjects_on, Obbjects_off;
    engine::ObjectRef Trees_Parent, Trees_desert;

    static void describe(engine::TypeBuilder<ram_checker>& t);
    void onCreate() override { instanceeed = this; }
};

// ---- frameRates: "FPS: 60 " in a label every frame ----
class frameRates : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(frameRates)
    engine::Ref<engine::Label> fpsText;
    static void describe(engine::TypeBuilder<frameRates>& t) {
        t.field("fpsText", &frameRates::fpsText);
    }
    void onFrame() override;
};

// ---- fpsDisplay: smoothed frame time drawn as an immediate-mode label ----
class fpsDisplay : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(fpsDisplay)
    float deltaTime = 0;
    static void describe(engine::TypeBuilder<fpsDisplay>& t) {
        t.field("deltaTime", &fpsDisplay::deltaTime);
    }
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
};

}  // namespace game
