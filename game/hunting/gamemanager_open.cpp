#include "game/hunting/gamemanager_open.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/graphics/model_renderer.h"
#include "engine/graphics/renderers.h"
#include "engine/physics_components/physics_components.h"
#include "engine/platform/platform.h"
#include "engine/ui/widgets.h"
#include "game/ads/loading_delay.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/common/clock_text.h"
#include "game/common/game_modes.h"
#include "game/common/services.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/hunting/charge_buttons.h"
#include "game/hunting/hunting_rewards.h"
#include "game/hunting/skin.h"
#include "game/packages/minimap.h"
#include "game/shared/wild_animal.h"

namespace game {

engine::Ref<Gamemanager_open> Gamemanager_open::instance;

namespace {
constexpr double kHurtFlash = 1.2;
constexpr double kHurtClip = 0.6;  // the player's "hurt" clears after its clip
constexpr int kPileOfGold = 1000;
constexpr int kFreeAttacks = 5;
}  // namespace

void Gamemanager_open::describe(engine::TypeBuilder<Gamemanager_open>& t) {
    using M = Gamemanager_open;
    t.staticField("instance", &M::instance);
    t.field("cashHolder", &M::cashHolder);
    t.field("minimap", &M::minimap);
    t.field("spwanAnimals", &M::spwanAnimals);
    t.field("spwanPoints", &M::spwanPoints);
    t.field("randomAnimalinScene", &M::randomAnimalinScene);
    t.field("button_sounds", &M::button_sounds);
    t.field("player", &M::player);
    t.field("playerSkin", &M::playerSkin);
    t.field("allMaterials", &M::allMaterials);
    t.field("coinText", &M::coinText);
    t.field("playerHealth", &M::playerHealth);
    t.field("healthPanelslider", &M::healthPanelslider);
    t.field("remainingHealthText", &M::remainingHealthText);
    t.field("hurtImage", &M::hurtImage);
    t.field("_healthPanel", &M::_healthPanel);
    t.field("_modePanel", &M::_modePanel);
    t.field("_failedPanel", &M::_failedPanel);
    t.field("_pausedPanel", &M::_pausedPanel);
    t.field("_freeAttackes", &M::_freeAttackes);
    t.field("_pileofGold", &M::_pileofGold);
    t.field("differentSounds", &M::differentSounds);
    t.field("tiger_sound", &M::tiger_sound);
    t.field("tiger_source", &M::tiger_source);
    t.field("timeText", &M::timeText);
    t.field("startTime", &M::startTime);
    t.field("health60", &M::health60);
    t.field("health80", &M::health80);
    t.field("health95", &M::health95);
    t.operation("ShowCoins", &M::ShowCoins);
    t.operation("Restart", &M::Restart);
    t.operation("Resume", &M::Resume);
    t.operation("Pause", &M::Pause);
    t.operation("Home", &M::Home);
    t.operation("Player_Damage", &M::Player_Damage);
    t.operation("cross_HealthPanel", &M::cross_HealthPanel);
    t.operation("ModePanelON", &M::ModePanelON);
    t.operation("cross_ModePanel", &M::cross_ModePanel);
    t.operation("SpwanAnimal", &M::SpwanAnimal);
    t.operation("randomAnimalsinScenePresent", &M::randomAnimalsinScenePresent);
    t.operation("Attack_Panel_ON", &M::Attack_Panel_ON);
    t.operation("cross_freeattackes", &M::cross_freeattackes);
    t.operation("coins_panel", &M::coins_panel);
    t.operation("cross_pileofgold", &M::cross_pileofgold);
    t.operation("Button_Sounds_Play", &M::Button_Sounds_Play);
    t.operation("DifferentSoundsON", &M::DifferentSoundsON);
    t.operation("DifferentSoundsOF", &M::DifferentSoundsOF);
    t.operation("Attack_Sounds", &M::Attack_Sounds);
    t.operation("hurtImageFalse", &M::hurtImageFalse);
    t.operation("Health_Revive_RewardedVideo", &M::Health_Revive_RewardedVideo);
    t.operation("firestoneattackRewarded", &M::firestoneattackRewarded);
    t.operation("frontspikesRewarded", &M::frontspikesRewarded);
    t.operation("pilecoinsRewarded", &M::pilecoinsRewarded);
    t.operation("Family_Mode", &M::Family_Mode);
    t.operation("Interstial_AD", &M::Interstial_AD);
}

// ---- Creation, first frame, each frame ----

void Gamemanager_open::onCreate() {
    // The first live manager wins; a destroyed one (a reloaded scene) counts as none.
    if (!instance) instance = this;
    // When tiger_sound is set, its own audio source replaces any tiger_source given in the scene;
    // Attack_Sounds needs the two to belong together.
    if (engine::GameObject* s = tiger_sound.get()) tiger_source = s->get<engine::AudioSource>();
}

void Gamemanager_open::onFirstFrame() {
    // The world opens running, whatever paused state the scene before it was left in, and on
    // the landscape screen it is laid out for, whatever way the scene before it turned it.
    resumeGame();
    if (engine::Platform* platform = platformService())
        platform->setOrientation(engine::ScreenOrientation::Landscape);
    WildAnimalReports::registerManager(
        *this, {.bite = [this](int damage) { Player_Damage(damage); },
                .populationTopUp = [this] { randomAnimalsinScenePresent(); },
                .showCoins = [this] { ShowCoins(); }});
    minimapOn(true);
    if (MinimapRenderer* map = minimapRenderer())
        for (MinimapItem* item : world().findObjectsOfType<MinimapItem>())
            map->registerForHighlighting(item->gameObject());
    player = world().findWithTag("Animal");
    applyStoredSkin();
    if (engine::Slider* meter = playerHealth.get()) meter->setValue(0);
    ShowCoins();
    startTime = 0;
}

void Gamemanager_open::applyStoredSkin() {
    const int index = settings().getInt(keys::Player);
    // With four materials, 0 to 3 are accepted and 4 is refused. An empty list refuses every
    // index, so the lookup below never runs out of range.
    if (index < 0 || index >= static_cast<int>(allMaterials.size())) {
        // A stored character this world has no skin for keeps the template's look.
        engine::logWarning(
            "hunting: stored \"Player\" {} has no skin (0..{}); keeping the body's own", index,
            static_cast<int>(allMaterials.size()) - 1);
        return;
    }
    applySkin(playerSkin.get(), allMaterials[static_cast<std::size_t>(index)]);
}

void Gamemanager_open::onFrame() {
    startTime += time().deltaTime;
    if (engine::Label* clock = timeText.get()) clock->text = FormatTime(startTime);
    // The failure ends only through Restart, Home or GiveHealth: a loading panel that set the
    // time scale back to 1 over it leaves the game paused again once it has closed.
    if (holdFailure_ && _failedPanel && _failedPanel->activeInHierarchy() &&
        time().timeScale != 0 && !world().findObjectOfType<LoadingDelay>())
        pauseGame();
}

// ---- Helpers ----

void Gamemanager_open::setActive(const engine::ObjectRef& o, bool active) const {
    // An empty reference is skipped, so a scene may leave out panels and images without checks at
    // each caller.
    if (engine::GameObject* g = o.get()) g->setActive(active);
}

void Gamemanager_open::pauseGame() {
    // Pauses are not counted: a single resumeGame undoes any number of them, whichever panel
    // asked.
    world().time().timeScale = 0;
}

void Gamemanager_open::resumeGame() {
    world().time().timeScale = 1;
}

MinimapRenderer* Gamemanager_open::minimapRenderer() const {
    engine::GameObject* map = minimap.get();
    return map ? map->get<MinimapRenderer>() : nullptr;
}

void Gamemanager_open::minimapOn(bool on) {
    setActive(minimap, on);
}

// ---- Coins, panels and sounds ----

void Gamemanager_open::ShowCoins() {
    const int coins = settings().getInt(keys::Coins);
    // The value just read is written back, so the key exists in the settings once the coins have
    // been shown.
    settings().setInt(keys::Coins, coins);
    if (engine::Label* label = coinText.get()) label->text = std::to_string(coins);
}

void Gamemanager_open::Restart() {
    // Cleared along with the pause, because onFrame would stop time again while the failure panel
    // is still up.
    holdFailure_ = false;
    resumeGame();
    DifferentSoundsON();
    if (engine::SceneManager* s = scenes()) s->reloadActiveScene();
}

void Gamemanager_open::Resume() {
    // Undoes each thing Pause did: the time scale, the sounds, the minimap and the panel.
    resumeGame();
    DifferentSoundsON();
    minimapOn(true);
    setActive(_pausedPanel, false);
}

void Gamemanager_open::Pause() {
    pauseGame();
    DifferentSoundsOF();
    minimapOn(false);
    setActive(_pausedPanel, true);
}

void Gamemanager_open::Home() {
    holdFailure_ = false;
    resumeGame();
    loadScene(std::string(sceneIds::main_menu_animated));
}

void Gamemanager_open::cross_HealthPanel() {
    // The meter keeps its value here; only GiveHealth empties it.
    resumeGame();
    setActive(_healthPanel, false);
}

void Gamemanager_open::ModePanelON() {
    setActive(_modePanel, true);
    pauseGame();
}

void Gamemanager_open::cross_ModePanel() {
    resumeGame();
    setActive(_modePanel, false);
}

void Gamemanager_open::Attack_Panel_ON() {
    setActive(_freeAttackes, true);
    pauseGame();
}

void Gamemanager_open::cross_freeattackes() {
    resumeGame();
    setActive(_freeAttackes, false);
}

void Gamemanager_open::coins_panel() {
    setActive(_pileofGold, true);
    pauseGame();
}

void Gamemanager_open::cross_pileofgold() {
    resumeGame();
    setActive(_pileofGold, false);
}

void Gamemanager_open::Button_Sounds_Play() {
    if (engine::AudioSource* a = button_sounds.get()) a->play();
}

void Gamemanager_open::DifferentSoundsON() {
    setActive(differentSounds, true);
}

void Gamemanager_open::DifferentSoundsOF() {
    setActive(differentSounds, false);
}

void Gamemanager_open::Attack_Sounds(std::string clip) {
    engine::AudioSource* source = tiger_source.get();
    // The source plays the clip and the object is what gets switched on, so with either missing
    // nothing is changed.
    if (!source || !tiger_sound) return;
    source->setClip("");
    source->setClip(std::move(clip));
    startSequence(attackSound());
}

engine::Sequence Gamemanager_open::attackSound() {
    // There is no play() call: the sound depends on switching its object on, which is why
    // Attack_Sounds sets the clip before starting this sequence. One second later the object goes
    // off again.
    setActive(tiger_sound, true);
    co_await engine::wait(1.0);
    setActive(tiger_sound, false);
}

// ---- The damage meter ----

std::string Gamemanager_open::remainingHealthLine(float meter) {
    // Rounded to the nearest whole number, halves to the even neighbour (the default mode).
    const long remaining = std::lrint(100.0f - meter);
    return "Your Remaining Health is " + std::to_string(remaining) + "%";
}

void Gamemanager_open::Player_Damage(int damage) {
    engine::Slider* meter = playerHealth.get();
    // Once dead, the player takes no more bites: a loading panel that lets time run over the
    // failure panel must not be paused again by the next one, or its bar would never fill.
    if (!meter || holdFailure_) return;
    meter->setValue(meter->value + static_cast<float>(damage));
    // Read back from the slider instead of being computed, so the value the meter really holds
    // decides what follows.
    const float value = meter->value;
    setActive(hurtImage, true);
    invoke("hurtImageFalse", kHurtFlash);
    if (engine::GameObject* p = player.get()) {
        // The player's "hurt" clears after its clip.
        invoke("clearHurt", kHurtClip, [ref = engine::ObjectRef(p)] {
            if (engine::GameObject* body = ref.get()) wild::setAnimBool(*body, "hurt", false);
        });
    }
    if (value >= 100) {
        DifferentSoundsOF();
        minimapOn(false);
        setActive(_failedPanel, true);
        // From here further bites are ignored and onFrame restores the pause if something else
        // lifts it. The return keeps a fatal bite from opening the warning panel as well.
        holdFailure_ = true;
        pauseGame();
        return;
    }
    std::string line;
    // Bands are tested from the highest down, and each branch clears its own flag so that it
    // doesn't stop play at every bite. With bites of 30 from an unhurt start, 30 shows nothing, 60
    // warns with 40% remaining, 90 gives the near-death line and the next bite fails the player.
    if (value >= 90 && health95) {
        health95 = false;
        line = "Your are about to die.";
    } else if (value >= 70 && health80) {
        health80 = false;
        line = remainingHealthLine(value);
    } else if (value >= 40 && health60) {
        health60 = false;
        line = remainingHealthLine(value);
    } else {
        return;
    }
    setActive(_healthPanel, true);
    // The panel has a slider of its own, which gets the same damage value as the main meter.
    if (engine::Slider* copy = healthPanelslider.get()) copy->setValue(value);
    if (engine::Label* text = remainingHealthText.get()) text->text = line;
    // Time stands still until cross_HealthPanel or GiveHealth closes the panel.
    pauseGame();
}

void Gamemanager_open::hurtImageFalse() {
    setActive(hurtImage, false);
}

// ---- Population ----

void Gamemanager_open::randomAnimalsinScenePresent() {
    // Rebuilt from the tag at each call, so animals that have gone since the last count drop out.
    randomAnimalinScene.clear();
    for (engine::GameObject* animal : world().findAllWithTag("random"))
        randomAnimalinScene.emplace_back(animal);
    // At most one animal is added per call. The test includes equality, so at exactly kPopulation
    // one more is still spawned and the top-up rests at kPopulation + 1. The newcomer enters the
    // list at the next count.
    if (static_cast<int>(randomAnimalinScene.size()) <= kPopulation) SpwanAnimal();
}

void Gamemanager_open::SpwanAnimal() {
    if (spwanAnimals.empty() || spwanPoints.empty()) {
        // Each shortage has its own flag and is logged once, since top-ups can be asked for again
        // and again. Templates are tested first, so with both lists empty only their warning
        // appears.
        bool& warned = spwanAnimals.empty() ? warnedNoTemplates_ : warnedNoPoints_;
        if (!warned)
            engine::logWarning("hunting: {} has no {} to spawn from", gameObject().path(),
                               spwanAnimals.empty() ? "animal templates" : "spawn points");
        warned = true;
        return;
    }
    engine::PhysicsSystem* physics = engine::physicsSystem();
    // Points are tried in list order and the first free one is used; only the choice of animal is
    // random. When all are occupied nothing is spawned, and a later call tries again.
    for (const engine::ObjectRef& ref : spwanPoints) {
        engine::GameObject* point = ref.get();
        if (!point) continue;
        // A point is taken when a collider within kSpawnClearance carries the tag "random" itself
        // or has a root that does. The root matters because a collider may sit on an untagged body
        // part. Without a physics system each point counts as free.
        bool free = true;
        if (physics)
            for (engine::Collider* c : physics->overlapSphere(point->position(), kSpawnClearance,
                                                              engine::kAllLayers, true))
                if (c->gameObject().compareTag("random") ||
                    (c->gameObject().root() && c->gameObject().root()->compareTag("random"))) {
                    free = false;
                    break;
                }
        if (!free) continue;
        // The last valid index: three templates give 2, so the draw is range(0, 2).
        const int last = static_cast<int>(spwanAnimals.size()) - 1;
        const int pick = world().random().range(0, last);
        engine::GameObject* animal = engine::instantiate(
            spwanAnimals[static_cast<std::size_t>(pick)], point->position(), engine::Quat{});
        // The first-frame registration ran before this animal existed, so it has to be added to
        // the minimap here.
        if (MinimapRenderer* map = minimapRenderer(); map && animal)
            map->registerForHighlighting(*animal);
        return;
    }
}

// ---- Reward routines ----

// A revive puts the player back in play as a fresh start would: the map and the ambient
// sounds that the failure switched off come back, and every health warning is armed again.
void Gamemanager_open::GiveHealth() {
    holdFailure_ = false;
    if (engine::Slider* meter = playerHealth.get()) meter->setValue(0);
    setActive(_healthPanel, false);
    setActive(_failedPanel, false);
    health60 = health80 = health95 = true;
    setActive(minimap, true);
    DifferentSoundsON();
    resumeGame();
}

void Gamemanager_open::firestonefree() {
    // The stored count is raised before chargesAdded, which reads it back: from 0 charges the
    // label then shows 5, the badge hides and the relay goes on. Without a live button the charges
    // are stored all the same.
    addToStoredCounter(keys::buttonCountstone, kFreeAttacks);
    setActive(_freeAttackes, false);
    if (buttonwaitstonefire* button = buttonwaitstonefire::instance.get()) button->chargesAdded();
    resumeGame();
}

void Gamemanager_open::frontspikesfree() {
    // The same order as in firestonefree: store, close the panel, refresh the button, then let
    // time run.
    addToStoredCounter(keys::buttonCountfrontspikes, kFreeAttacks);
    setActive(_freeAttackes, false);
    if (buttonwaitfrontspikes* button = buttonwaitfrontspikes::instance.get())
        button->chargesAdded();
    resumeGame();
}

void Gamemanager_open::pilecoins() {
    // The new total comes back from the call and goes straight to the label: 250 coins become
    // 1250.
    const int coins = addToStoredCounter(keys::Coins, kPileOfGold);
    if (engine::Label* label = coinText.get()) label->text = std::to_string(coins);
    setActive(_pileofGold, false);
    resumeGame();
}

void Gamemanager_open::familymode() {
    resumeGame();
    settings().setInt(keys::nowlevel, settings().getInt(keys::nowlevel));
    settings().setInt(keys::Mode, modeValue(GameMode::FamilyStory));
    loadScene(std::string(sceneIds::Gameplay_porana));
}

// ---- Offers ----
// An offer in play closes its panel and resumes before the video road starts, so with no video
// (offline, no fill, an unfinished video) play simply goes on. The revive on the failure panel
// leaves that panel up: the failure ends only when the revive pays.

void Gamemanager_open::Health_Revive_RewardedVideo() {
    if (_healthPanel && _healthPanel->activeSelf()) cross_HealthPanel();
    RewardedVideoAdz::request(hunting_rewards::kRevive);
}

void Gamemanager_open::firestoneattackRewarded() {
    cross_freeattackes();
    RewardedVideoAdz::request(hunting_rewards::kFireStone);
}

void Gamemanager_open::frontspikesRewarded() {
    cross_freeattackes();
    RewardedVideoAdz::request(hunting_rewards::kFrontSpikes);
}

void Gamemanager_open::pilecoinsRewarded() {
    cross_pileofgold();
    RewardedVideoAdz::request(hunting_rewards::kPileOfCoins);
}

void Gamemanager_open::Family_Mode() {
    // Leaving is a way out, not a reward: no ad stands in front of it.
    familymode();
}

void Gamemanager_open::Interstial_AD() {}

}  // namespace game
