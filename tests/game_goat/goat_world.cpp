/*
 * Builds the goat scene in memory, with its own settings store and analytics, for tests to drive.
 * The mode and level are stored before the manager exists, the objects are wired inside one batch,
 * and one tick runs the first frame. After that, tests call the manager directly, advance time in
 * whole frames, and check stored keys and event counts.
 */
#include "goat_world.h"

#include "engine/animation/animator.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/register.h"

GoatWorld::GoatWorld(int mode, int level) {
    game::registerTypes();
    world = std::make_unique<engine::World>();
    world->addService(std::make_unique<engine::Settings>(engine::SettingsStore::inMemory()));
    analytics = &world->addService(std::make_unique<engine::Analytics>());
    engine::settings().setInt("Mode", mode);
    engine::settings().setInt("CurrentLevel", level);

    world->beginBatch();
    goat = &make("Goat");
    goat->setTag("Animal");
    auto& animator = goat->add<engine::Animator>();
    for (const char* p : {"hurt", "die", "Finish"})
        animator.parameters.push_back({p, engine::ParameterType::Bool, 0});
    // Child order matters: CarrySlot is 0, Model 1 and Badge 2, and the unlock test looks up child
    // 2 by number. Add new children after these.
    make("CarrySlot", goat).setActive(false);
    make("Model", goat);
    make("Badge", goat);

    engine::GameObject& root = make("GameLevelManager");
    manager = &root.add<game::GameLevelManager>();
    engine::GameObject& bar = make("Health");
    health = &bar.add<engine::Slider>();
    manager->playerHealth = health;
    manager->Player = goat;
    for (auto* panel : {&manager->CompletePanel, &manager->Fail, &manager->hurtImage,
                        &manager->GetHealth, &manager->Wreked, &manager->Hand})
        *panel = &make("Panel");
    // The five lists grow together, so one level index from 0 to 7 is valid in each of them.
    for (int i = 0; i < 8; ++i) {
        manager->Levels.emplace_back(&make("Level" + std::to_string(i)));
        manager->CutScene.emplace_back(&make("CutScene" + std::to_string(i)));
        manager->Positions.emplace_back(&make("Start" + std::to_string(i)));
        manager->Messages.emplace_back("Objective " + std::to_string(i));
        manager->AudioSound.emplace_back("level_theme");
    }
    for (int i = 0; i < 11; ++i)
        manager->LevelAssets.emplace_back(&make("Asset"));
    for (int i = 0; i < 4; ++i)
        manager->ModeChange.emplace_back(&make("ModeButton"));
    // Hand is absent from this list and so stays active, unlike the other five panels.
    for (auto* panel : {&manager->CompletePanel, &manager->Fail, &manager->hurtImage,
                        &manager->GetHealth, &manager->Wreked})
        (*panel)->setActive(false);
    world->endBatch();
    world->tick();
}

GoatWorld::~GoatWorld() {
    world.reset();
}

engine::GameObject& GoatWorld::make(const std::string& name, engine::GameObject* parent) {
    return world->createObject(name, parent);
}

void GoatWorld::seconds(double s) {
    // Rounds to the nearest frame, so a quotient just under a whole number does not lose a tick.
    const int frames = static_cast<int>(s / world->time().frameStep + 0.5);
    for (int i = 0; i < frames; ++i)
        world->tick();
}

int GoatWorld::stored(const char* key) const {
    return engine::settings().getInt(key);
}

std::size_t GoatWorld::events(const std::string& name) const {
    return analytics->events().count(name);
}
