// GameLevelManager: fields, creation and the first-frame set-up of each mode.
#include "game/goat/game_level_manager.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_settings.h"
#include "engine/runtime/analytics_service.h"
#include "engine/ui/rect.h"
#include "engine/ui/widgets.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"
#include "game/goat/cattle.h"
#include "game/goat/goat_rules.h"
#include "game/goat/package_seams.h"
#include "game/packages/camera_rig.h"
#include "game/shared/scene_level.h"
#include "game/shared/wild_animal.h"

namespace game {

namespace rules = goat_rules;

// Pool cursor for SpawnNewAnimal, which sets it back to 0 before each placement.
int GameLevelManager::p = 0;
// Filled in on the first frame, not at creation, so code that runs earlier finds it empty; the
// cows and checkpoints test it before use.
engine::Ref<GameLevelManager> GameLevelManager::Ins;
engine::ObjectRef GameLevelManager::TakenObject;

void GameLevelManager::describe(engine::TypeBuilder<GameLevelManager>& t) {
    using M = GameLevelManager;
    // The minimum sizes match the indices used later: the mission lists are read with
    // CurrentLevel, which onCreate brings into range.
    t.field("Levels", &M::Levels).atLeast(rules::kMissionLevels);
    t.field("CutScene", &M::CutScene).atLeast(rules::kMissionLevels);
    t.field("Positions", &M::Positions).atLeast(rules::kMissionLevels);
    t.field("Messages", &M::Messages).atLeast(rules::kMissionLevels);
    t.field("AudioSound", &M::AudioSound).atLeast(rules::kMissionLevels);
    // Eleven entries because setUpMission reads index 10 for level 1.
    t.field("LevelAssets", &M::LevelAssets).atLeast(11);
    t.field("Level8thAssets", &M::Level8thAssets);
    t.field("AngryCows", &M::AngryCows);
    t.field("Spline1", &M::Spline1);
    t.field("Spline2", &M::Spline2);
    t.field("InjuredGoat", &M::InjuredGoat);
    t.field("RampLevels", &M::RampLevels).atLeast(rules::kRampLevels);
    t.field("RamPlayerPosition", &M::RamPlayerPosition).atLeast(rules::kRampLevels);
    t.field("RampMode", &M::RampMode);
    t.field("SpawnPosition", &M::SpawnPosition).atLeast(10);
    t.field("PlayerOpenWorldPosition", &M::PlayerOpenWorldPosition);
    t.field("Opentray", &M::Opentray);
    t.field("OpenWorld", &M::OpenWorld);
    t.field("MiniMap", &M::MiniMap);
    t.field("CowTextBar", &M::CowTextBar);
    t.field("Sky2", &M::Sky2);
    t.field("poolObjects", &M::poolObjects);
    t.field("poolContain", &M::poolContain);
    t.staticField("p", &M::p);
    t.field("activer", &M::activer);
    t.field("_Obj", &M::_Obj);
    t.field("Player", &M::Player);
    t.field("PlayerCmaera", &M::PlayerCmaera);
    t.field("PlayerCM", &M::PlayerCM);
    t.field("PlayerCanvas", &M::PlayerCanvas);
    t.field("CompletePanel", &M::CompletePanel);
    t.field("Fail", &M::Fail);
    t.field("Pause", &M::Pause);
    t.field("MessagePanel", &M::MessagePanel);
    t.field("SkipPanel", &M::SkipPanel);
    t.field("CutSceneCanvas", &M::CutSceneCanvas);
    t.field("CountinuePanel", &M::CountinuePanel);
    t.field("WatchPanel", &M::WatchPanel);
    t.field("Hand", &M::Hand);
    t.field("Captions", &M::Captions);
    t.field("ShortMessages", &M::ShortMessages);
    t.field("ObjectiveLine", &M::ObjectiveLine);
    t.field("ObjectiveText", &M::ObjectiveText);
    t.field("RampHint", &M::RampHint);
    t.field("RampCameraRise", &M::RampCameraRise);
    t.field("CoinsText", &M::CoinsText);
    t.field("FadeIn", &M::FadeIn);
    t.field("hurtImage", &M::hurtImage);
    t.field("Wreked", &M::Wreked);
    t.field("Environment", &M::Environment);
    // One button for each mode 0..3; onCreate hides the one at index CurrentMode.
    t.field("ModeChange", &M::ModeChange).atLeast(4);
    t.field("SkipLoading", &M::SkipLoading);
    t.field("GetWaterMelon", &M::GetWaterMelon);
    t.field("GetHealth", &M::GetHealth);
    t.field("Sceneloading", &M::Sceneloading);
    t.field("playerHealth", &M::playerHealth);
    t.field("TotalFireText", &M::TotalFireText);
    t.field("DeadCowsText", &M::DeadCowsText);
    t.field("TotalDeadCows", &M::TotalDeadCows);
    t.field("DeadCowsText2", &M::DeadCowsText2);
    t.field("TotalDeadCows2", &M::TotalDeadCows2);
    t.field("GoatsGrassAniamtion", &M::GoatsGrassAniamtion);
    t.field("GrassTray", &M::GrassTray);
    t.field("_NoContain", &M::_NoContain);
    t.field("GoatMeterial", &M::GoatMeterial);
    t.field("AllGoatMaterial", &M::AllGoatMaterial);
    t.field("GoatItems", &M::GoatItems);
    t.field("CurrentLevel", &M::CurrentLevel);
    t.field("RampLevel", &M::RampLevel);
    t.field("CurrentMode", &M::CurrentMode);
    t.field("Skiped", &M::Skiped);
    t.field("FireBool", &M::FireBool);
    t.field("HealthBool", &M::HealthBool);
    t.field("SceneLoad", &M::SceneLoad);
    t.field("Counter", &M::Counter);
    t.field("LevelAudio", &M::LevelAudio);
    t.field("_AudioClip", &M::_AudioClip);
    t.field("CrossPromotionLinks", &M::CrossPromotionLinks);

    // These can be reached by name. The timed calls to "ActiveOpenWorld" and "PlaySound" use the
    // same strings, so a rename has to be made in both places.
    t.operation("ActivePlayer", &M::ActivePlayer);
    t.operation("Success", &M::Success);
    t.operation("Failed", &M::Failed);
    t.operation("Wrekeded", &M::Wrekeded);
    t.operation("Skip", &M::Skip);
    t.operation("GoatGrassAnimate", &M::GoatGrassAnimate);
    t.operation("UpdateFireUpdate", &M::UpdateFireUpdate);
    t.operation("PlayerStatus", &M::PlayerStatus);
    t.operation("Unlock_AfterWatch", &M::Unlock_AfterWatch);
    t.operation("DelayOfSkip", &M::DelayOfSkip);
    t.operation("AfterWatchSceneload", &M::AfterWatchSceneload);
    t.operation("UpdateHealth", &M::UpdateHealth);
    t.operation("Next", &M::Next);
    t.operation("Restart", &M::Restart);
    t.operation("Paused", &M::Paused);
    t.operation("Resume", &M::Resume);
    t.operation("Home", &M::Home);
    t.operation("ChangeMode", &M::ChangeMode);
    t.operation("WatchToSkip", &M::WatchToSkip);
    t.operation("SkipTutotial", &M::SkipTutotial);
    t.operation("AdloadingFire", &M::AdloadingFire);
    t.operation("Ojective_", &M::Ojective_);
    t.operation("Stop", &M::Stop);
    t.operation("WatchToGetGoat", &M::WatchToGetGoat);
    t.operation("ChangeTexture", &M::ChangeTexture);
    t.operation("UpdaetDeadCows", &M::UpdaetDeadCows);
    t.operation("Updateopendeadcow", &M::Updateopendeadcow);
    t.operation("OffGrasAniamtion", &M::OffGrasAniamtion);
    t.operation("hurtImageFalse", &M::hurtImageFalse);
    t.operation("PlaySound", &M::PlaySound);
    t.operation("Crosspromotion", &M::Crosspromotion);
    t.operation("StrikeNearbyCattle", &M::StrikeNearbyCattle);
    t.operation("ActiveOpenWorld", &M::ActiveOpenWorld);
    t.operation("SpawnNewAnimal", &M::SpawnNewAnimal);
}

void GameLevelManager::onCreate() {
    // Without a platform service the orientation is left as it is.
    if (auto* platform = platformService())
        platform->setOrientation(engine::ScreenOrientation::Landscape);
    // Read at creation so that the level, ramp and mode are checked before onFirstFrame picks its
    // set-up from them.
    CurrentLevel = settings().getInt(keys::CurrentLevel);
    RampLevel = settings().getInt(keys::RampCurrentLevel);
    CurrentMode = settings().getInt(keys::Mode);
    // Stored values choose array entries: out of range, say so and play the first one.
    if (!rules::validMissionLevel(CurrentLevel)) {
        engine::logWarning(
            "GameLevelManager: stored \"CurrentLevel\" = {} is not a mission level "
            "(0..{}); playing level 0",
            CurrentLevel, rules::kMissionLevels - 1);
        // Corrects the running copy alone; the stored value stays as it was, so the warning
        // returns on the next start unless something else rewrites it.
        CurrentLevel = 0;
    }
    if (!rules::validRampLevel(RampLevel)) {
        engine::logWarning(
            "GameLevelManager: stored \"RampCurrentLevel\" = {} is not a ramp level "
            "(0..{}); playing ramp level 0",
            RampLevel, rules::kRampLevels - 1);
        RampLevel = 0;
    }
    if (!rules::validMode(CurrentMode)) {
        engine::logWarning(
            "GameLevelManager: stored \"Mode\" = {} is not a goat mode (0..3); "
            "playing missions",
            CurrentMode);
        CurrentMode = rules::kModeMissions;
    }
    // Has to come before closeModeRow, which tells shown buttons from hidden ones by their active
    // flag.
    setActive(entry(ModeChange, CurrentMode, "ModeChange"), false);
    closeModeRow();
}

// The hidden button of the running mode would leave a hole in the pause panel's row: the
// others move together, centred, at the spacing the row was laid out with.
void GameLevelManager::closeModeRow() const {
    std::vector<engine::UiRect*> shown;
    // Zero means that the spacing has not been measured yet.
    float spacing = 0;
    engine::UiRect* previous = nullptr;
    for (const engine::ObjectRef& button : ModeChange) {
        engine::UiRect* r = button ? button->get<engine::UiRect>() : nullptr;
        if (!r) continue;
        // Measured between the first two buttons that have a rectangle, hidden or not. Counting
        // shown buttons alone would double the spacing if the second one were hidden.
        if (previous && spacing == 0)
            spacing = r->anchoredPosition.x - previous->anchoredPosition.x;
        previous = r;
        if (button->activeSelf()) shown.push_back(r);
    }
    // A single button, or a row whose spacing is unknown, keeps its place.
    if (shown.size() < 2 || spacing == 0) return;
    // The centre is the mean over the whole row, hidden button included, so the row stays centred
    // where it was laid out. The division uses the full list size, which assumes that each entry
    // has a UiRect.
    float middle = 0;
    for (const engine::ObjectRef& button : ModeChange)
        if (auto* r = button ? button->get<engine::UiRect>() : nullptr)
            middle += r->anchoredPosition.x;
    middle /= static_cast<float>(ModeChange.size());
    // With buttons at -150, -50, 50 and 150 the spacing is 100 and the middle 0. Three shown
    // buttons start at 0 - 100 * 2 / 2 = -100 and land on -100, 0 and 100.
    const float first = middle - spacing * static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t k = 0; k < shown.size(); ++k)
        shown[k]->anchoredPosition.x = first + spacing * static_cast<float>(k);
}

void GameLevelManager::onFirstFrame() {
    // Published before the mode is set up, so code started by the set-up can already find the
    // manager.
    Ins = this;
    listenToInterstitials();
    // The lambda reads CurrentLevel when it is called, so later changes of level are seen.
    SceneLevel::registerManager(*this, [this] { return CurrentLevel; });
    // The angry herd's bites: the goat's bar runs from 1 down to 0, so a bite of 10 costs 0.1.
    WildAnimalReports::registerManager(
        *this, {.bite = [this](int damage) { PlayerStatus(static_cast<float>(damage) / 100.0f); },
                .populationTopUp = {},
                .showCoins = {}});
    showCoins();
    switch (CurrentMode) {
        case rules::kModeRamps:
            setUpRamps();
            break;
        case rules::kModeMissions:
            setUpMission();
            break;
        case rules::kModeOpenWorld:
            setUpOpenWorld();
            break;
        default:
            break;  // the runner's mode has nothing here
    }
}

void GameLevelManager::setUpRamps() {
    // Ramps have no cutscene: the level and the goat are put in place first, and the player is
    // switched on as the last step.
    setActive(RampMode, true);
    // A missing entry gives a warning and null, which setActive ignores, so the rest of the set-up
    // still runs.
    setActive(entry(RampLevels, RampLevel, "RampLevels"), true);
    placePlayerAt(entry(RamPlayerPosition, RampLevel, "RamPlayerPosition"));
    setActive(PlayerCanvas, true);
    showObjective(RampHint);
    // Added to the rig's own offset rather than replacing it, so running this set-up twice on the
    // same rig would raise the camera twice.
    if (PlayerCM)
        if (auto* rig = PlayerCM->get<CameraRig>()) rig->offset.y += RampCameraRise;
    if (auto* audio = LevelAudio.get()) {
        // The clip is chosen before the source is enabled; with an empty list the source keeps the
        // clip it has.
        if (!AudioSound.empty()) audio->setClip(AudioSound[0]);
        audio->setEnabled(true);
    }
    ActivePlayer(true);
}

void GameLevelManager::setUpMission() {
    // The goat waits through the cutscene without control.
    seams::setControl(Player.get(), false);
    // Shows the cutscene together with its skip panel. Unlike the ramps, this does not switch the
    // player on, so control has to be handed over by a later step.
    setActive(Environment, true);
    setActive(SkipPanel, true);
    setActive(entry(CutScene, CurrentLevel, "CutScene"), true);
    setActive(entry(Levels, CurrentLevel, "Levels"), true);
    // Extra objects for some levels, by index from 0. Asset indices do not simply follow the
    // level: level 1 uses entry 10, level 6 uses entries 6 and 7, and level 7 uses entry 6 again
    // plus the whole of Level8thAssets. Levels not listed need nothing more.
    switch (CurrentLevel) {
        case 1:
            setActive(entry(LevelAssets, 10, "LevelAssets"), true);
            break;
        case 4:
            setActive(entry(LevelAssets, 4, "LevelAssets"), true);
            break;
        case 5:
            // The goat and its animator are both optional; without them the level's assets are
            // still shown.
            if (InjuredGoat)
                if (auto* a = InjuredGoat->get<engine::Animator>()) a->setBool("Injury", true);
            setActive(entry(LevelAssets, 5, "LevelAssets"), true);
            break;
        case 6:
            setActive(entry(LevelAssets, 6, "LevelAssets"), true);
            setActive(entry(LevelAssets, 7, "LevelAssets"), true);
            break;
        case 7:
            setActive(entry(LevelAssets, 6, "LevelAssets"), true);
            for (const auto& o : Level8thAssets)
                setActive(o, true);
            break;
        default:
            break;
    }
    engine::logEvent("Start_Level_" + std::to_string(settings().getInt(keys::SuccessLevel)));
}

void GameLevelManager::setUpOpenWorld() {
    // Sky2 replaces the skybox here; the ramp and mission set-ups leave the sky alone.
    if (auto* sky = world().service<engine::RenderSettings>()) sky->setSkybox(Sky2);
    setActive(Environment, true);
    // The goat is moved before it is switched on below, so it does not appear at its old place
    // first.
    placePlayerAt(PlayerOpenWorldPosition.get());
    setActive(PlayerCmaera, true);
    setActive(PlayerCM, true);
    if (PlayerCmaera)
        if (auto* cam = PlayerCmaera->get<engine::Camera>()) cam->setEnabled(true);
    setActive(Player, true);
    setActive(PlayerCanvas, true);
    for (const auto& o : Opentray)
        setActive(o, true);
    // Scheduled before the pool exists, which works because the loop below fills the pool within
    // this same call, well before the second has passed.
    invoke("ActiveOpenWorld", 1.0);

    // Replaces whatever the content had put in poolContain.
    poolContain = engine::loadResourceFolder("Animals");
    std::size_t j = 0;
    for (std::size_t i = 0; i < SpawnPosition.size(); ++i) {
        // Guards the poolContain[0] below. Leaving the loop gives one warning instead of one per
        // spawn point.
        if (poolContain.empty()) {
            engine::logWarning(
                "GameLevelManager: the resource folder \"Animals\" holds no animals");
            break;
        }
        engine::GameObject* copy = nullptr;
        if (j < poolContain.size()) {
            copy = engine::instantiate(poolContain[j]);
            if (copy) seams::registerForHighlighting(MiniMap.get(), *copy);
            ++j;
        } else {
            copy = engine::instantiate(poolContain[0]);
            j = 0;
        }
        // A failed copy is left out, so the pool can end up smaller than the number of spawn
        // points.
        if (copy) poolObjects.emplace_back(copy);
    }
    setActive(MiniMap, true);
    setActive(CowTextBar, true);
    // Cancelling first keeps a second set-up from stacking another repeating sound on top. The
    // sound starts after 4 seconds and repeats every 7.
    cancelInvoke("PlaySound");
    invokeRepeating("PlaySound", 4.0, 7.0);
}

void GameLevelManager::ActiveOpenWorld() {
    setActive(OpenWorld, true);
    // A local cursor, so the first placement starts at the front of the pool and leaves the shared
    // `p` untouched.
    int cursor = 0;
    placeAnimals(cursor, true);
}

void GameLevelManager::SpawnNewAnimal() {
    // Starting from 0 puts the pool back at the spawn points from the first one on. `activer`
    // decides whether the animals are shown and revived or just moved and switched off.
    p = 0;
    placeAnimals(p, activer);
}

void GameLevelManager::placeAnimals(int& cursor, bool activeState) {
    // Without this check the fallback to poolObjects[0] would read an empty list.
    if (poolObjects.empty()) return;
    // Counter sets how many points are used, capped by the list: with Counter = 12 and 10 points,
    // 10 are used. Zero or a negative value places nothing.
    const int points = std::min<int>(Counter, static_cast<int>(SpawnPosition.size()));
    for (int i = 0; i < points; ++i) {
        engine::GameObject* animal = nullptr;
        // The range check protects the lookup when the pool is shorter than the number of points
        // in use, or when the cursor passed in is out of range.
        if (cursor >= 0 && cursor < static_cast<int>(poolObjects.size())) {
            animal = poolObjects[static_cast<std::size_t>(cursor)].get();
            ++cursor;
        } else {
            animal = poolObjects[0].get();
            cursor = 0;
        }
        engine::GameObject* point = SpawnPosition[static_cast<std::size_t>(i)].get();
        // The cursor has already moved, so a missing animal or point uses up its turn and the
        // later pairs do not shift.
        if (!animal || !point) continue;
        animal->setActive(activeState);
        animal->setPositionAndRotation(point->position(), point->rotation());
        if (activeState)
            if (auto* cattle = animal->get<cattle_controller_2>()) cattle->Revive();
    }
}

// ---- Small helpers ----

void GameLevelManager::setActive(const engine::ObjectRef& object, bool active) const {
    // An empty reference is skipped silently, which lets the set-ups name optional objects without
    // testing each one.
    if (engine::GameObject* o = object.get()) o->setActive(active);
}

engine::GameObject* GameLevelManager::entry(const std::vector<engine::ObjectRef>& list, int index,
                                            const char* listName) const {
    // A bad index is reported with the list's name and size. An index in range whose reference is
    // empty also returns null, but without a warning, so callers must accept null either way.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::logWarning("GameLevelManager: {} has no entry {} (it has {})", listName, index,
                           list.size());
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)].get();
}

void GameLevelManager::placePlayerAt(engine::GameObject* point) const {
    // The goat stays where it is when either the player or the point is missing.
    if (engine::GameObject* player = Player.get(); player && point)
        player->setPositionAndRotation(point->position(), point->rotation());
}

void GameLevelManager::showCount(const engine::Ref<engine::Label>& label, int count) const {
    if (engine::Label* l = label.get()) l->text = std::to_string(count);
}

engine::Animator* GameLevelManager::playerAnimator() const {
    engine::GameObject* player = Player.get();
    if (!player) return nullptr;
    // An animator on the player itself takes precedence over one on a child; without a player or
    // an animator the result is null.
    if (auto* a = player->get<engine::Animator>()) return a;
    return player->getInChildren<engine::Animator>(true);
}

int GameLevelManager::ammunition() const {
    // The count is not stored here: reading and adding both go through the seams with the player
    // object, so there is no second copy to keep in step.
    return seams::ammunition(Player.get());
}

void GameLevelManager::addAmmunition(int amount) {
    seams::addAmmunition(Player.get(), amount);
}

}  // namespace game
