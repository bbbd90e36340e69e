/*
 * Builds the story scene in memory and lets tests drive it frame by frame. The constructor starts
 * from a bare world, stores the chosen level and character, then creates the objects and points
 * both managers at the same panels. All of this happens inside one batch, and a single tick
 * follows it. Tests then confirm the opening panels, advance time by ticking the world, and read
 * back stored keys or panel visibility.
 */
#include "story_world.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderers.h"
#include "engine/physics_components/physics_components.h"
#include "engine/runtime/settings_service.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/common/run_reset.h"
#include "game/register.h"

std::unique_ptr<engine::World> bareWorld() {
    game::registerTypes();
    game::RunReset::runAll();
    auto world = std::make_unique<engine::World>();
    world->addService(std::make_unique<engine::Settings>(engine::SettingsStore::inMemory()));
    auto& library = world->addService(std::make_unique<engine::MaterialLibrary>());
    // The constructor refers to these materials by name, so the two lists must stay in step. They
    // share one colour, so a test has to tell them apart by name.
    for (const char* name : {"TigerCoat0", "TigerCoat1", "TigerCoat2", "TigerCoat3", "TigerCoat4",
                             "TigerCoat5", "TigerBrown", "TigerWhite", "Dark"})
        library.addMaterial(name).setColor({0.5f, 0.4f, 0.3f, 1});
    return world;
}

StoryWorld::StoryWorld(int level, int character, const std::function<void(StoryWorld&)>& extra) {
    world = bareWorld();
    engine::settings().setInt("nowlevel", level);
    engine::settings().setInt("Player", character);

    // The batch stays open until every reference is wired, so the first tick meets a complete
    // scene.
    world->beginBatch();
    tiger = &make("Tiger");
    tiger->setTag("Animal");
    body = &tiger->add<engine::Rigidbody>();
    body->isKinematic = true;
    model = &make("Model", tiger);
    for (const char* part : {"Body", "Head", "Tail"}) {
        auto& mesh = make(part, model).add<engine::MeshRenderer>();
        mesh.material = engine::MaterialRef("TigerCoat0");
    }
    // The stripe alone wears another material, which makes a coat change that touches every mesh
    // noticeable.
    make("Stripe", model).add<engine::MeshRenderer>().material = engine::MaterialRef("Dark");

    engine::GameObject& camera = make("MainCamera");
    camera.setTag("MainCamera");
    mainCamera = &camera.add<engine::Camera>();

    engine::GameObject& root = make("Manager");
    manager = &root.add<game::gamemanager_porani>();
    cutscenes = &make("CutsceneManager").add<game::cutscenemanager_gamemanager>();
    manager->cutscene_script = cutscenes;
    // These objects start inactive, so a panel seen active later was switched on by the code under
    // test.
    for (auto* panel :
         {&manager->_objective, &manager->_win, &manager->_failed, &manager->_pause,
          &manager->_welcomPanel, &manager->_agePanle, &manager->_modepanel, &manager->_gamePlay,
          &manager->_offscrenetrigger, &manager->minimap, &manager->bg_sound,
          &manager->agecutscene_empty, &manager->roar, &manager->tiger_sound}) {
        *panel = &make("Panel");
        (*panel)->setActive(false);
    }
    // The parent is _gamePlay, so this must follow the loop that fills that reference.
    manager->controlls = &make("Controls", manager->_gamePlay.get());
    engine::GameObject& bar = make("Health");
    damage = &bar.add<engine::Slider>();
    damage->minValue = 0;
    damage->maxValue = 100;
    damage->value = 0;
    manager->player_Health = damage;
    manager->playerSkins = model;
    manager->tiger_skin = model;
    manager->brown = engine::MaterialRef("TigerBrown");
    manager->white = engine::MaterialRef("TigerWhite");
    for (int i = 0; i < 6; ++i)
        manager->allMaterials.emplace_back("TigerCoat" + std::to_string(i));
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& g = make("Level" + std::to_string(i));
        g.setActive(false);
        manager->levels.emplace_back(&g);
        engine::GameObject& start = make("Start" + std::to_string(i));
        // Starts lie 100 units apart on x, so level 3 begins at x = 300 and a position reveals
        // which start was used.
        start.setPosition({float(100 * i), 0, 0});
        manager->points.emplace_back(&start);
        manager->final_Particles.emplace_back(&make("Marker", &g));
    }
    // Three paths cover the horsePath indexes 0 to 2 of the level table.
    for (int i = 0; i < 3; ++i)
        manager->waypoints_horse.emplace_back(&make("HorsePath"));
    cutscenes->mainCamera = &camera;
    cutscenes->gamePlay = manager->_gamePlay;
    cutscenes->minimap = manager->minimap;
    cutscenes->onscreneTrigger = manager->_offscrenetrigger;
    cutscenes->skip_button = &make("Skip");
    cutscenes->skip_button->setActive(false);
    for (engine::ObjectRef* cam :
         {&cutscenes->camera1, &cutscenes->camera2, &cutscenes->camera3, &cutscenes->camera4,
          &cutscenes->camera5, &cutscenes->camera6, &cutscenes->camera7, &cutscenes->camera8,
          &cutscenes->camera9, &cutscenes->camera_10}) {
        engine::GameObject& c = make("CutsceneCamera");
        c.add<engine::Camera>().setEnabled(false);
        c.setActive(false);
        *cam = &c;
    }
    // Runs with all the members set but before the batch closes, so a test can still change the
    // wiring. An empty function is skipped.
    if (extra) extra(*this);
    world->endBatch();
    world->tick();
}

// The raw pointers of this struct refer to objects in the world and must not be used after this.
StoryWorld::~StoryWorld() {
    world.reset();
}

engine::GameObject& StoryWorld::make(const std::string& name, engine::GameObject* parent) {
    return world->createObject(name, parent);
}

engine::GameObject& StoryWorld::group(int level) const {
    return *manager->levels[static_cast<std::size_t>(level)].get();
}

void StoryWorld::seconds(double s) {
    // Adding 0.5 rounds to the nearest frame; a plain cast could lose one when the quotient falls
    // just below a whole number.
    frames(static_cast<int>(s / world->time().frameStep + 0.5));
}

void StoryWorld::frames(int n) {
    for (int i = 0; i < n; ++i)
        world->tick();
}

int StoryWorld::stored(const char* key) const {
    return engine::settings().getInt(key);
}

bool StoryWorld::shown(const engine::ObjectRef& panel) const {
    // An empty reference counts as hidden, and so does an active panel under an inactive parent.
    return panel && panel->activeInHierarchy();
}

// Levels open on different panels, so the first two are confirmed only if visible, while the
// objective is confirmed on every call.
void StoryWorld::play() {
    if (shown(manager->_welcomPanel)) manager->OK_WelcomPanle();
    if (shown(manager->_agePanle)) manager->OK_AgeCutScene();
    manager->OK_Objective();
}
