// gamemanager_porani: fields, creation, the set-up of a level and the per-frame checks.
#include "game/family/gamemanager_porani.h"

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/platform/platform.h"
#include "engine/ui/widgets.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"
#include "game/family/coat.h"
#include "game/family/cutscene_manager.h"
#include "game/family/prey.h"
#include "game/family/story_goals.h"
#include "game/packages/animal_controller.h"
#include "game/packages/camera_rig.h"
#include "game/packages/minimap.h"
#include "game/shared/hit_feedback.h"
#include "game/shared/typing_texts.h"

namespace game {

namespace rules = story_rules;

// Holds the first manager created. The cutscene skip uses it to restart the clock, and the coin
// reward uses it to pay when there is no menu.
engine::Ref<gamemanager_porani> gamemanager_porani::instance;

void gamemanager_porani::describe(engine::TypeBuilder<gamemanager_porani>& t) {
    using M = gamemanager_porani;
    t.staticField("instance", &M::instance);
    t.field("level6", &M::level6);
    t.field("time", &M::time);
    t.field("health", &M::health);
    t.field("snowTex", &M::snowTex);
    t.field("coinText", &M::coinText);
    t.field("coinTextWinPanel", &M::coinTextWinPanel);
    t.field("checkpoints_count", &M::checkpoints_count);
    t.field("startTime", &M::startTime);
    t.field("leveltime", &M::leveltime);
    t.field("cutscene_script", &M::cutscene_script).required();
    t.field("player", &M::player);
    t.field("winParticles", &M::winParticles);
    t.field("age_text", &M::age_text);
    t.field("agecutsceneText", &M::agecutsceneText);
    t.field("timetext", &M::timetext);
    t.field("minimap", &M::minimap).required();
    t.field("player_Health", &M::player_Health).required();
    t.field("health_Icon", &M::health_Icon);
    t.field("red_Rose", &M::red_Rose);
    t.field("rino", &M::rino);
    t.field("timeline", &M::timeline);
    t.field("goatCutscene", &M::goatCutscene);
    t.field("mainCamera", &M::mainCamera);
    t.field("objectiveText", &M::objectiveText);
    t.field("agecutscene_empty", &M::agecutscene_empty);
    t.field("final_Particles", &M::final_Particles).atLeast(rules::kLevels);
    t.field("_objective", &M::_objective).required();
    t.field("_win", &M::_win).required();
    t.field("_failed", &M::_failed).required();
    t.field("_pause", &M::_pause);
    t.field("_welcomPanel", &M::_welcomPanel);
    t.field("_gamePlay", &M::_gamePlay).required();
    t.field("_agePanle", &M::_agePanle);
    t.field("_offscrenetrigger", &M::_offscrenetrigger);
    t.field("_modepanel", &M::_modepanel);
    t.field("points", &M::points).atLeast(rules::kLevels);
    t.field("levels", &M::levels).atLeast(rules::kLevels);
    t.field("tiger_sound", &M::tiger_sound);
    t.field("tiger_source", &M::tiger_source);
    t.field("horse", &M::horse);
    t.field("waypoints_horse", &M::waypoints_horse).atLeast(3);
    t.field("button_sounds", &M::button_sounds);
    t.field("roar", &M::roar);
    t.field("bg_sound", &M::bg_sound);
    t.field("snow", &M::snow);
    t.field("jungle", &M::jungle);
    t.field("snowTerrian", &M::snowTerrian);
    t.field("jungleTerrian", &M::jungleTerrian);
    t.field("snow_button", &M::snow_button);
    t.field("snow_button_duplicate", &M::snow_button_duplicate);
    t.field("jungle_button", &M::jungle_button);
    t.field("jungle_button_duplicate", &M::jungle_button_duplicate);
    t.field("sky_button", &M::sky_button);
    t.field("snow_image", &M::snow_image);
    t.field("jungle_image", &M::jungle_image);
    t.field("brown", &M::brown);
    t.field("white", &M::white);
    t.field("tiger_skin", &M::tiger_skin);
    t.field("button_image", &M::button_image);
    t.field("white_b", &M::white_b);
    t.field("brown_b", &M::brown_b);
    t.field("c1", &M::c1);
    t.field("c2", &M::c2);
    t.field("c3", &M::c3);
    t.field("c4", &M::c4);
    t.field("c5", &M::c5);
    t.field("c6", &M::c6);
    t.field("c7", &M::c7);
    t.field("c8", &M::c8);
    t.field("c9", &M::c9);
    t.field("c10", &M::c10);
    t.field("allMaterials", &M::allMaterials).atLeast(rules::kCharacters);
    t.field("playerSkins", &M::playerSkins).required();
    t.field("controlls", &M::controlls);
    t.field("videoNotice", &M::videoNotice);
    t.field("objectiveHints", &M::objectiveHints).atLeast(rules::kLevels);
    t.field("finaleScene", &M::finaleScene);
    t.field("finaleCamera", &M::finaleCamera);
    t.field("_finale", &M::_finale);
    t.field("finaleCoins", &M::finaleCoins);
    t.field("finaleSceneSeconds", &M::finaleSceneSeconds);
    t.field("pointerText", &M::pointerText);
    t.field("goalCount", &M::goalCount);
    t.field("goalLines", &M::goalLines).atLeast(rules::kLevels);
    t.field("goalCountLabels", &M::goalCountLabels).atLeast(rules::kLevels);
    t.field("failReason", &M::failReason);
    t.field("lossTime", &M::lossTime);
    t.field("lossHealth", &M::lossHealth);
    t.field("lossRival", &M::lossRival);

    t.operation("Objective", &M::Objective);
    t.operation("panels_off", &M::panels_off);
    t.operation("Spwanpoint_Player", &M::Spwanpoint_Player);
    t.operation("Waypoints_off", &M::Waypoints_off);
    t.operation("OK_WelcomPanle", &M::OK_WelcomPanle);
    t.operation("OK_AgeCutScene", &M::OK_AgeCutScene);
    t.operation("OK_Objective", &M::OK_Objective);
    t.operation("Pause", &M::Pause);
    t.operation("Resume", &M::Resume);
    t.operation("Next", &M::Next);
    t.operation("Restart", &M::Restart);
    t.operation("Home_Failed", &M::Home_Failed);
    t.operation("Home_Win", &M::Home_Win);
    t.operation("coins_100", &M::coins_100);
    t.operation("environment_button", &M::environment_button);
    t.operation("on_of_button", &M::on_of_button);
    t.operation("Skybox_Snow", &M::Skybox_Snow);
    t.operation("modepanel_off", &M::modepanel_off);
    t.operation("Tiger_Textures", &M::Tiger_Textures);
    t.operation("mode_openword", &M::mode_openword);
    t.operation("Button_Sounds_Play", &M::Button_Sounds_Play);
    t.operation("Attack_Sounds", &M::Attack_Sounds);
    t.operation("ShowRewardedCoins", &M::ShowRewardedCoins);
    t.operation("Interstial_AD", &M::Interstial_AD);
    t.operation("mode_openword_rewarder", &M::mode_openword_rewarder);
    t.operation("WatchCoinsVideo", &M::WatchCoinsVideo);
    t.operation("StrikeNearbyAnimals", &M::StrikeNearbyAnimals);
    t.operation("Level_Win", &M::Level_Win);
    t.operation("Level_Failed", &M::Level_Failed);
    t.operation("goat_cutscene", &M::goat_cutscene);
    t.operation("Tiger_Sounds_Play", &M::Tiger_Sounds_Play);
}

// ---- Creation and set-up ----

void gamemanager_porani::onCreate() {
    if (!instance) instance = this;
    // As the family menu does: a stored level outside the story is brought to the nearest one
    // and stored, before any part of the level reads it.
    const int stored = settings().getInt(keys::nowlevel);
    if (!rules::validLevel(stored)) {
        // Levels are stored from 0 but named from 1 in the message, so index 3 reads as level 4.
        engine::logWarning(
            "gamemanager_porani: stored \"nowlevel\" = {} is not a story level; "
            "playing level {}",
            stored, rules::nearestLevel(stored) + 1);
        settings().setInt(keys::nowlevel, rules::nearestLevel(stored));
    }
    if (!player) player = world().findWithTag("Animal");
    if (!mainCamera) mainCamera = world().findWithTag("MainCamera");
    // An assigned source is kept; only an empty one is filled from the tiger_sound object.
    if (tiger_sound && !tiger_source) tiger_source = tiger_sound->get<engine::AudioSource>();
    if (auto* platform = platformService()) {
        platform->setOrientation(engine::ScreenOrientation::Landscape);
        platform->setCursorLocked(false);
        platform->setCursorVisible(true);
    }
    // The roaming horse takes its path on its own first frame: it gets the level's path now,
    // before any first frame, so the order of first frames does not matter.
    const int level = storedLevel();
    if (level < 0) return;
    const int path = rules::levelSetup(level).horsePath;
    // A level with no path leaves the horse alone here; Objective hides it and the path objects on
    // the first frame.
    if (path < 0 || !horse) return;
    auto* roamer = horse->get<horse_mover_random>();
    if (!roamer || path >= static_cast<int>(waypoints_horse.size())) return;
    if (engine::GameObject* route = waypoints_horse[static_cast<std::size_t>(path)].get())
        roamer->waypoints = route->get<game::waypoints>();
}

// Reads the setting again on each call and gives -1 for anything outside the story, so callers
// must test for a negative value before they index a table.
int gamemanager_porani::storedLevel() const {
    const int level = settings().getInt(keys::nowlevel);
    return rules::validLevel(level) ? level : -1;
}

void gamemanager_porani::onFirstFrame() {
    applyCharacterSkin();
    // The level was brought into the story at creation; storedLevel() still guards the tables.
    const int level = storedLevel();
    if (level >= 0 && level < static_cast<int>(levels.size())) {
        setActive(levels[static_cast<std::size_t>(level)], true);
        registerMarkers(levels[static_cast<std::size_t>(level)].get());
    }
    // Objective puts up the first panel and its texts, then Spwanpoint_Player places the player
    // and stops game time, so the level waits behind that panel.
    Objective();
    Spwanpoint_Player();
}

void gamemanager_porani::applyCharacterSkin() {
    const int character = settings().getInt(keys::Player);
    // The range comes from the material list itself: with 5 materials, characters 0 to 4 pass and
    // 5 is refused. A refused value stays stored and the level goes on without a coat change.
    if (character < 0 || character >= static_cast<int>(allMaterials.size())) {
        engine::logWarning(
            "gamemanager_porani: stored \"Player\" = {} is not a character (0..{}); the tiger "
            "keeps its own coat",
            character, static_cast<int>(allMaterials.size()) - 1);
        return;
    }
    setCoat(playerSkins.get(), allMaterials[static_cast<std::size_t>(character)]);
}

void gamemanager_porani::Objective() {
    const int level = storedLevel();
    if (level < 0) return;
    const rules::LevelSetup& setup = rules::levelSetup(level);
    // onFrame fails the level when startTime reaches this value, so it has to come from the
    // current level's set-up before play begins.
    leveltime = setup.leveltime;
    panels_off();
    if (texttyper* typer = objectiveText.get()) typer->Txt = setup.objective;
    if (_objective)
        if (auto* voice = _objective->get<engine::AudioSource>()) voice->setClip(voiceClip(level));
    if (engine::Label* age = age_text.get()) age->text = setup.ageText;
    // Turns on the hint whose index equals the level and turns off the others, so no hint of
    // another level stays visible.
    for (std::size_t i = 0; i < objectiveHints.size(); ++i)
        setActive(objectiveHints[i], static_cast<int>(i) == level);
    // The set-up chooses the one panel that opens the level; the age panel also needs its text and
    // the agecutscene_empty object.
    switch (setup.firstPanel) {
        case rules::FirstPanel::Welcome:
            setActive(_welcomPanel, true);
            break;
        case rules::FirstPanel::Age:
            setActive(_agePanle, true);
            if (texttyper* typer = agecutsceneText.get()) typer->Txt = "After 4 months";
            setActive(agecutscene_empty, true);
            break;
        case rules::FirstPanel::Objective:
            setActive(_objective, true);
            break;
    }
    if (setup.horsePath < 0) {
        setActive(horse, false);
        Waypoints_off();
    }
    // These are indices, so 4, 5 and 8 are the fifth, sixth and ninth levels. The player is scaled
    // to 1.2 only in the ninth; the other levels keep the scale the object already has.
    if (level == 4) setActive(red_Rose, true);
    if (level == 5) setActive(health_Icon, true);
    if (level == 8)
        if (engine::GameObject* p = player.get()) p->setLocalScale({1.2f, 1.2f, 1.2f});
}

void gamemanager_porani::panels_off() {
    setActive(_offscrenetrigger, false);
    setActive(_gamePlay, false);
}

void gamemanager_porani::Waypoints_off() {
    for (const auto& path : waypoints_horse)
        setActive(path, false);
}

void gamemanager_porani::Spwanpoint_Player() {
    const int level = storedLevel();
    engine::GameObject* p = player.get();
    // A missing player, start point or camera only skips the placing; the time stop at the end
    // still happens.
    if (p && level >= 0 && level < static_cast<int>(points.size()))
        if (engine::GameObject* start = points[static_cast<std::size_t>(level)].get()) {
            p->setPositionAndRotation(start->position(), start->rotation());
            // The rig is told to snap after the player has been moved, so it works from the new
            // position and not the old one.
            if (engine::GameObject* camera = mainCamera.get())
                if (auto* rig = camera->get<CameraRig>()) rig->SnapNow();
        }
    // Game time stands still while the first panel is up. Anything that must run meanwhile has to
    // wait in real time, as the age cutscene's sound does.
    world().time().timeScale = 0;
}

// The index is not checked, so it must be 0 to 9; Objective passes a level that storedLevel has
// already accepted. The result refers to the member itself, not to a copy.
const std::string& gamemanager_porani::voiceClip(int index) const {
    const std::string* clips[] = {&c1, &c2, &c3, &c4, &c5, &c6, &c7, &c8, &c9, &c10};
    return *clips[index];
}

// ---- Every frame ----

void gamemanager_porani::onFrame() {
    showCoins();
    // A frozen level keeps its clock: the frame whose set-up froze it was stepped before the
    // freeze, so its step does not count.
    if (world().time().timeScale > 0) startTime += world().time().deltaTime;
    if (engine::Label* clock = timetext.get()) clock->text = FormatTime(startTime);
    if (startTime >= leveltime && !time) {
        time = true;
        failBecause(lossTime);
    }
    if (engine::Slider* damage = player_Health.get(); damage && damage->value >= 100 && !health) {
        health = true;
        failBecause(lossHealth);
    }
    if (storedLevel() == 5 && rino && !rino->activeInHierarchy() && !level6) {
        level6 = true;
        Level_Win(rules::kWinWaitRhino);
    }
    gateControls();
    showGoal();
}

std::optional<gamemanager_porani::GoalProgress> gamemanager_porani::goalProgress() const {
    switch (storedLevel()) {
        case 0:
            return GoalProgress{std::min(checkpoints_count, rules::kCheckpointsToWin),
                                rules::kCheckpointsToWin};
        case 7:
            if (const auto* tally = world().findObjectOfType<meat_collection>())
                return GoalProgress{static_cast<int>(tally->count), rules::kPreyToFeed};
            return std::nullopt;
        case 9:
            if (const auto* tally = world().findObjectOfType<level10winer>())
                return GoalProgress{tally->pigsGone(), rules::kPigsToHunt};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void gamemanager_porani::showGoal() {
    const int level = storedLevel();
    if (level < 0) return;
    const auto at = static_cast<std::size_t>(level);
    if (engine::Label* line = pointerText.get(); line && at < goalLines.size())
        line->text = goalLines[at];
    engine::Label* count = goalCount.get();
    if (!count) return;
    const std::string name = at < goalCountLabels.size() ? goalCountLabels[at] : std::string();
    const auto progress = name.empty() ? std::nullopt : goalProgress();
    if (engine::GameObject* badge = count->gameObject().parent())
        if (badge->activeSelf() != progress.has_value()) badge->setActive(progress.has_value());
    if (progress) count->text = fmt::format("{} {}/{}", name, progress->done, progress->total);
}

bool gamemanager_porani::controlsLive() const {
    if (!controlls || !controlls->activeInHierarchy()) return false;
    for (const engine::ObjectRef* panel :
         {&_objective, &_win, &_failed, &_pause, &_welcomPanel, &_agePanle, &_modepanel, &_finale})
        if (*panel && (*panel)->activeInHierarchy()) return false;
    return true;
}

void gamemanager_porani::gateControls() {
    engine::GameObject* p = player.get();
    if (!p) return;
    if (auto* controller = p->get<AnimalController>()) {
        const bool live = controlsLive();
        // The controller is touched only when the state changes, so its enabling and disabling
        // work does not run again every frame.
        if (controller->enabled() != live) controller->setEnabled(live);
    }
}

void gamemanager_porani::StrikeNearbyAnimals() {
    if (!controlsLive()) return;
    const long landedBefore = feedback::landedHits();
    for (StoryAnimal* animal : world().findObjectsOfType<StoryAnimal>())
        if (animal->isActiveAndEnabled()) animal->checkbool(true);
    if (engine::GameObject* p = player.get(); p && feedback::landedHits() == landedBefore)
        feedback::attackMissed(*p);
}

// The level's goal, prey and rivals show on the minimap, as does the roaming horse.
void gamemanager_porani::registerMarkers(engine::GameObject* group) const {
    engine::GameObject* map = minimap.get();
    auto* renderer = map ? map->get<MinimapRenderer>() : nullptr;
    // Without a map renderer or a level group nothing is registered, and that includes the horse.
    if (!renderer || !group) return;
    for (MinimapItem* item : group->getAllInChildren<MinimapItem>(true))
        renderer->registerForHighlighting(item->gameObject());
    if (engine::GameObject* roamer = horse.get()) renderer->registerForHighlighting(*roamer);
}

// ---- Small helpers ----

void gamemanager_porani::setActive(const engine::ObjectRef& o, bool active) const {
    // Empty references are ignored, so optional fields can be passed without a test at the call.
    if (engine::GameObject* object = o.get()) object->setActive(active);
}

void gamemanager_porani::setCameraEnabled(const engine::ObjectRef& o, bool enabled) const {
    // Switches only the Camera component; the object and its other components stay as they are.
    if (engine::GameObject* object = o.get())
        if (auto* camera = object->get<engine::Camera>()) camera->setEnabled(enabled);
}

void gamemanager_porani::click() const {
    if (engine::AudioSource* source = button_sounds.get()) source->play();
}

void gamemanager_porani::showCoins() const {
    // Read from the settings on every frame, so coins paid by a video appear without the payer
    // having to refresh the label.
    if (engine::Label* label = coinText.get())
        label->text = std::to_string(settings().getInt(keys::Coins));
}

}  // namespace game
