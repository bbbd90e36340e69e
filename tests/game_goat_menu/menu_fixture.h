// A goat menu built in code: the panels, the showcase buttons, four goats, the level buttons
// with their lock icons, and the services the menu talks to.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/platform/platform.h"
#include "engine/runtime/analytics_service.h"
#include "engine/runtime/settings_service.h"
#include "engine/ui/widgets.h"
#include "game/goat/goat_mainmenu.h"

namespace menutest {

// Builds a goat menu in a world with its services and wires the panels, buttons, labels, material
// and links in code. A test calls build, adjusts stored settings, statics or fields, and then
// calls start, whose single tick is the menu's first frame. Values that the first frame reads must
// therefore be set between the two calls. The small helpers afterwards read back what the menu did
// to its buttons, panels and analytics.
class MenuWorld : public ::testing::Test {
  protected:
    // Declared before the service references, because members are initialised in declaration order
    // and each reference comes from a call on this world. The services are handed over by
    // unique_ptr, so the fixture itself owns none of them.
    engine::World world;
    engine::Platform& platform = world.addService(std::make_unique<engine::Platform>());
    engine::Analytics& analytics = world.addService(std::make_unique<engine::Analytics>());
    engine::AudioSystem& audio = world.addService(std::make_unique<engine::AudioSystem>());
    engine::MaterialLibrary& materials =
        world.addService(std::make_unique<engine::MaterialLibrary>());
    game::GoatMainmenu* menu = nullptr;
    // build appends to both lists and never empties them, so a test that builds twice has to clear
    // them in between.
    std::vector<engine::GameObject*> missions, ramps;

    engine::GameObject& make(const std::string& name, bool active = true) {
        engine::GameObject& o = world.createObject(name);
        o.setActive(active);
        return o;
    }

    engine::GameObject& levelButton(const std::string& name) {
        engine::GameObject& b = make(name);
        b.add<engine::Button>().interactable = false;
        // The lock has to be child 0, because open and locked look for it at that index.
        world.createObject("Lock", &b);
        return b;
    }

    // Everything placed; the menu has not had its first frame yet.
    void build(std::vector<int> prices = {0, 500, 1000, 2000}) {
        audio.setClipSeconds("click", 0.1);
        for (int i = 0; i < 4; ++i)
            materials.addTexture("Coat" + std::to_string(i));
        materials.addMaterial("Goat");
        // This static outlives the world, so a goat left on show by one test would carry into the
        // next. A test that wants another goat sets it after build and before start.
        game::GoatMainmenu::Num_Container = 0;

        engine::GameObject& manager = make("Manager");
        menu = &manager.add<game::GoatMainmenu>();
        auto& source = manager.add<engine::AudioSource>();
        menu->MenuAudio = engine::Ref<engine::AudioSource>(&source);
        menu->_AudioClicp = "click";
        menu->MainMenu = make("MainMenu");
        menu->PlayerSelection = make("PlayerSelection", false);
        menu->ModePanel = make("ModePanel", false);
        menu->LevelSelection = make("LevelSelection", false);
        menu->MissionScrol = make("MissionScrol", false);
        menu->RamScrol = make("RamScrol", false);
        menu->ExitPanel = make("ExitPanel", false);
        menu->Loading = make("Loading", false);
        menu->Goatmodel = make("Goat");
        menu->Particle = make("Particle");
        menu->Selectbtn = make("Select");
        menu->BuyBtn = make("Buy", false);
        menu->WatchVideo = make("WatchVideo", false);
        menu->NextButton = make("NextButton", false);
        menu->Price = engine::Ref<engine::Label>(&make("Price").add<engine::Label>());
        menu->Coins_text = engine::Ref<engine::Label>(&make("Coins").add<engine::Label>());
        menu->GoatMeterial = engine::MaterialRef("Goat");
        // Coats and prices share the goat's number as index: goat 2 wears Coat2 and, with the
        // default prices, costs 1000.
        for (int i = 0; i < 4; ++i)
            menu->AllGoatMaterial.emplace_back("Coat" + std::to_string(i));
        menu->All_Prices = std::move(prices);
        // Eight mission buttons against ten ramp buttons, so an oversized stored count must stop
        // at index 7 in one list and at 9 in the other.
        for (int i = 0; i < 8; ++i)
            missions.push_back(&levelButton("Mission" + std::to_string(i)));
        for (int i = 0; i < 10; ++i)
            ramps.push_back(&levelButton("Ramp" + std::to_string(i)));
        for (auto* m : missions)
            menu->MissionLevels.emplace_back(m);
        for (auto* r : ramps)
            menu->RampLevels.emplace_back(r);
        menu->RateLink = "https://example.test/rate";
        menu->MoreLink = "https://example.test/more";
        menu->CrossPromotionLinks = {"https://example.test/cp0", "https://example.test/cp1"};
        menu->PolicyLink = "https://example.test/policy";
    }

    void start() { world.tick(); }

    // Needs both the hidden lock and the usable button. A button with just one of the two changed
    // is neither open nor locked, so the two helpers are not opposites.
    static bool open(const engine::GameObject* levelButton) {
        return !levelButton->child(0)->activeSelf() &&
               levelButton->get<engine::Button>()->interactable;
    }
    static bool locked(const engine::GameObject* levelButton) {
        return levelButton->child(0)->activeSelf() &&
               !levelButton->get<engine::Button>()->interactable;
    }
    bool on(const engine::ObjectRef& o) const { return o->activeSelf(); }
    std::size_t events(const std::string& name) { return analytics.events().count(name); }
};

}  // namespace menutest
