// gamemanager_porani: the buttons, the win and the loss, and the timed sequences.
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_settings.h"
#include "engine/ui/widgets.h"
#include "game/common/game_modes.h"
#include "game/common/services.h"
#include "game/common/store_notice.h"
#include "game/common/stored_counter.h"
#include "game/common/stored_keys.h"
#include "game/family/coat.h"
#include "game/family/cutscene_manager.h"
#include "game/family/family_videos.h"
#include "game/family/gamemanager_porani.h"

namespace game {

namespace rules = story_rules;

namespace {
// The same name starts the repeating roar in OK_Objective and cancels it in Pause, win and
// Level_Failed, so a change made in one place only would leave the roar running.
constexpr const char* kRoar = "Tiger_Sounds_Play";
}

// ---- Opening panels ----

void gamemanager_porani::OK_WelcomPanle() {
    click();
    setActive(_welcomPanel, false);
    setActive(_objective, true);
}

void gamemanager_porani::OK_AgeCutScene() {
    click();
    setActive(agecutscene_empty, false);
    setActive(_agePanle, false);
    setActive(_objective, true);
}

void gamemanager_porani::OK_Objective() {
    click();
    // The first roar is due 20 s after the press, then one every 7 s: 20, 27, 34. sound() keeps
    // the roar object on for 3 s, so each of these ends before the next begins.
    invokeRepeating(kRoar, 20, 7);
    setActive(_objective, false);
    // The opening panels run with the clock stopped; the cutscene manager gets its call first and
    // the clock starts last.
    if (cutscenemanager_gamemanager* cutscenes = cutscene_script.get()) cutscenes->CameraManagers();
    world().time().timeScale = 1;
}

// ---- Pause ----

void gamemanager_porani::Pause() {
    click();
    cancelInvoke(kRoar);
    setActive(bg_sound, false);
    setActive(minimap, false);
    world().time().timeScale = 0;
    setActive(_pause, true);
}

void gamemanager_porani::Resume() {
    click();
    setActive(bg_sound, true);
    setActive(minimap, true);
    world().time().timeScale = 1;
    setActive(_pause, false);
}

// ---- Ways out ----

void gamemanager_porani::Next() {
    click();
    settings().setInt(keys::nowlevel, rules::nextLevelAfter(settings().getInt(keys::nowlevel)));
    if (auto* s = scenes()) loadScene(s->activeSceneName());
}

void gamemanager_porani::Restart() {
    click();
    world().time().timeScale = 1;
    settings().setInt(keys::nowlevel, settings().getInt(keys::nowlevel));
    if (auto* s = scenes()) loadScene(s->activeSceneName());
}

void gamemanager_porani::Home_Failed() {
    click();
    setActive(minimap, false);
    world().time().timeScale = 1;
    settings().setInt(keys::nowlevel, settings().getInt(keys::nowlevel));
    // The family menu is built just before the story.
    if (auto* s = scenes()) loadScene(s->activeSceneIndex() - 1);
}

void gamemanager_porani::Home_Win() {
    settings().setInt(keys::nowlevel, rules::nextLevelAfter(settings().getInt(keys::nowlevel)));
    click();
    setActive(minimap, false);
    world().time().timeScale = 1;
    if (auto* s = scenes()) loadScene(s->activeSceneIndex() - 1);
}

void gamemanager_porani::mode_openword() {
    world().time().timeScale = 1;
    settings().setInt(keys::Mode, modeValue(GameMode::HuntingWorld));
    loadScene(std::string(sceneIds::Gameplay_openworld));
}

// ---- Coins ----

void gamemanager_porani::coins_100() {
    // The label takes the balance that the addition returns, so it shows the stored total and not
    // just the coins gained.
    const int balance = addToStoredCounter(keys::Coins, rules::kVideoCoins);
    if (engine::Label* label = coinTextWinPanel.get()) label->text = std::to_string(balance);
}

void gamemanager_porani::WatchCoinsVideo() {
    click();
    requestFamilyVideo(kFamilyCoinsReward, videoNotice.get());
}

void gamemanager_porani::ShowRewardedCoins() {}

void gamemanager_porani::Interstial_AD() {}

void gamemanager_porani::mode_openword_rewarder() {
    (void)networkReachable();
}

// ---- Environment and coat ----

void gamemanager_porani::environment_button() {
    setActive(minimap, false);
    setActive(_modepanel, true);
    // The terrain may have changed since the panel was last open, so the buttons are brought into
    // line with it on each opening.
    on_of_button();
}

// Derives the whole button state from whether jungleTerrian is showing. With the jungle shown,
// jungle_button is disabled and its duplicate appears, snow_button is enabled and its duplicate is
// hidden, and the sky picture is jungle_image. A missing jungleTerrian counts as snow.
void gamemanager_porani::on_of_button() {
    const bool jungleShown = jungleTerrian && jungleTerrian->activeInHierarchy();
    auto choose = [](const engine::ObjectRef& button, bool enabled) {
        engine::GameObject* b = button.get();
        if (!b) return;
        if (auto* control = b->get<engine::Button>()) control->setInteractable(enabled);
        if (auto* anim = b->get<engine::Animator>()) anim->setEnabled(enabled);
        // The button's first child follows its state, so an unavailable choice hides it as well as
        // refusing presses.
        if (engine::GameObject* first = b->child(0)) first->setActive(enabled);
    };
    choose(jungle_button, !jungleShown);
    choose(snow_button, jungleShown);
    setActive(snow_button_duplicate, !jungleShown);
    setActive(jungle_button_duplicate, jungleShown);
    if (engine::Image* picture = sky_button.get())
        picture->sprite = jungleShown ? jungle_image : snow_image;
}

// Passing true chooses the jungle, false the snow. on_of_button reads the terrain switched here,
// so it reflects a new choice only when called after this.
void gamemanager_porani::Skybox_Snow(bool env) {
    world().time().timeScale = 1;
    if (auto* sky = world().service<engine::RenderSettings>()) sky->setSkybox(env ? jungle : snow);
    setActive(env ? snowTerrian : jungleTerrian, false);
    setActive(env ? jungleTerrian : snowTerrian, true);
    setActive(minimap, true);
}

void gamemanager_porani::modepanel_off() {
    setActive(_modepanel, false);
}

// The coat goes on this scene's model only: the materials are shared with the menu and the
// hunting world, where the character keeps its own coat.
void gamemanager_porani::Tiger_Textures() {
    // The flag flips before it is used. It starts true, so the first press makes it false, puts on
    // brown and sets the picture to white_b: the picture shows the coat that the following press
    // brings.
    snowTex = !snowTex;
    setCoat(tiger_skin.get(), snowTex ? white : brown);
    if (engine::Image* picture = button_image.get()) picture->sprite = snowTex ? brown_b : white_b;
}

// ---- Sounds ----

void gamemanager_porani::Button_Sounds_Play() {
    click();
}

void gamemanager_porani::Tiger_Sounds_Play() {
    startSequence(sound());
}

engine::Sequence gamemanager_porani::sound() {
    setActive(roar, true);
    co_await engine::wait(3);
    setActive(roar, false);
}

void gamemanager_porani::Attack_Sounds(std::string clip) {
    // The clip is put in place before attacksound() switches the object on, so the object comes on
    // with the new clip. Without a source the object is still shown for its second.
    if (engine::AudioSource* source = tiger_source.get()) {
        source->setClip({});
        source->setClip(std::move(clip));
    }
    startSequence(attacksound());
}

engine::Sequence gamemanager_porani::attacksound() {
    setActive(tiger_sound, true);
    co_await engine::wait(1);
    setActive(tiger_sound, false);
}

// ---- Win and loss ----

// A level ends once: a second start of the win is ignored, and after either panel shows the
// other never does. A loss that comes while the win still waits ends the level lost.
void gamemanager_porani::Level_Win(float time) {
    if (winStarted_ || ended_) {
        engine::logInfo("gamemanager_porani: the level's win has already started");
        return;
    }
    // Set before the sequence starts, so a second goal met during the waits inside win() is turned
    // away.
    winStarted_ = true;
    startSequence(win(time));
}

engine::Sequence gamemanager_porani::win(float time) {
    setActive(minimap, false);
    setActive(bg_sound, false);
    co_await engine::wait(0.3);
    const int level = storedLevel();
    if (level >= 0 && level < static_cast<int>(final_Particles.size()))
        setActive(final_Particles[static_cast<std::size_t>(level)], false);
    co_await engine::wait(time);
    if (ended_) co_return;
    ended_ = true;
    const int balance = addToStoredCounter(keys::Coins, rules::kWinCoins);
    if (engine::Label* label = coinTextWinPanel.get()) label->text = std::to_string(balance);
    cancelInvoke(kRoar);
    recordProgress(level);
    if (level == rules::kLastLevel && _finale) {
        startSequence(finale(balance));
        co_return;
    }
    setActive(_win, true);
    world().time().timeScale = 0;
}

// The won level opens the next one in the store at once: a player who plays on with Next and
// never passes the menu keeps every level won, and the menu never shows one locked again.
void gamemanager_porani::recordProgress(int won) const {
    if (won < 0) return;
    auto& store = settings();
    saveTogether(
        [&] {
            store.setInt(keys::All_Unlocked_Levels,
                         rules::unlockedAfterWin(won, store.getInt(keys::All_Unlocked_Levels)));
            if (won == rules::kLastLevel) store.setInt(keys::StoryComplete, 1);
        },
        kProgressNotSaved);
}

engine::Sequence gamemanager_porani::finale(int balance) {
    world().time().timeScale = 0;
    setActive(_gamePlay, false);
    setActive(_offscrenetrigger, false);
    setActive(minimap, false);
    setActive(finaleScene, true);
    if (finaleCamera) {
        setCameraEnabled(mainCamera, false);
        setActive(finaleCamera, true);
    }
    // Real time: the game is frozen behind the scene, as behind every panel.
    co_await engine::waitRealtime(finaleSceneSeconds);
    if (engine::Label* label = finaleCoins.get()) label->text = std::to_string(balance);
    setActive(_finale, true);
}

void gamemanager_porani::failBecause(const std::string& why) {
    if (ended_) return;
    if (engine::Label* label = failReason.get(); label && !why.empty()) label->text = why;
    Level_Failed();
}

// Checks ended_ but not winStarted_, which is what lets a loss overtake a win that is still
// waiting. Setting ended_ at once makes that win stop when it resumes.
void gamemanager_porani::Level_Failed() {
    if (ended_) return;
    ended_ = true;
    cancelInvoke(kRoar);
    setActive(minimap, false);
    setActive(bg_sound, false);
    world().time().timeScale = 0;
    setActive(_failed, true);
}

// ---- The hunting cutscene of level 3 ----

void gamemanager_porani::goat_cutscene() {
    startSequence(got());
}

engine::Sequence gamemanager_porani::got() {
    // The chase is seen through the timeline's own camera: the screen shows the gameplay camera
    // while it is on, so it goes off with the chase, not only with the catch.
    setCameraEnabled(mainCamera, false);
    setActive(timeline, true);
    setActive(player, false);
    setActive(_gamePlay, false);
    co_await engine::waitRealtime(8);
    setCameraEnabled(mainCamera, false);
    setActive(goatCutscene, true);
    setActive(timeline, false);
    setActive(player, false);
    setActive(_offscrenetrigger, false);
    setActive(_gamePlay, false);
    setActive(minimap, false);
}

}  // namespace game
