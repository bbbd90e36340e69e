// Gun_GameController: lays out one runner level when the scene starts. The opening stretch, then
// three random stretches and either a fourth or, every fifth start, the boss; rows of a stretch
// are spaced `increase` apart along the track. Also picks the sky.
#pragma once

#include <vector>

#include "engine/content/content_library.h"
#include "engine/core/reflection.h"
#include "engine/graphics/material.h"

namespace game {

class Gun_GameController : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gun_GameController)

    static engine::Ref<Gun_GameController> instance;
    engine::TemplateRef start_module;
    engine::TemplateRef devil;
    std::vector<engine::TemplateRef> modules;
    int distance = 0;  // where the next piece goes; grows while the level is laid out
    int increase = 20;
    std::vector<engine::MaterialRef> mat;
    // Bullets are solid (so they meet the targets' triggers): they meet neither each other nor
    // the squad.
    int bulletLayer = 24;
    int squadLayer = 25;

    static void describe(engine::TypeBuilder<Gun_GameController>& t);

    void onCreate() override;
    void onFirstFrame() override;

    void generate_level();

    // What the last generation placed, in order (the stretch templates' names), for the bot.
    std::vector<std::string> placedModules;
    bool bossPlaced = false;

  private:
    void placeRandomStretch();
};

}  // namespace game
