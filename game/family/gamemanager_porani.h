// The story level manager of "Gameplay_porana": sets a level up from the stored "nowlevel" (its
// group of objects, the player's start, the age label, the typed objective and its voice clip,
// the time limit), shows the opening panels with the game frozen and hands over to the level's
// cutscene; then runs the clock, the coin display, the time and damage checks and level 6's
// rhino check, and owns the win and loss that every goal starts, the pause, next, restart and
// home actions, the roar and attack sounds, the environment and coat switches and the way into
// the hunting world. Goals, animals and cutscenes reach it through `instance`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/graphics/material.h"
#include "game/common/clock_text.h"
#include "game/family/story_rules.h"

namespace engine {
class AudioSource;
class Image;
class Label;
class Slider;
}  // namespace engine

namespace game {

class cutscenemanager_gamemanager;
class texttyper;

class gamemanager_porani : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(gamemanager_porani)

    static engine::Ref<gamemanager_porani> instance;

    // ---- Flags that keep each check from firing twice ----
    bool level6 = false;
    bool time = false;
    bool health = false;
    bool snowTex = true;  // the coat the next press applies: true brown, false white

    // ---- Labels, clock and counters ----
    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::Label> coinTextWinPanel;
    int checkpoints_count = 0;  // raised by the checkpoint zones of level 1
    float startTime = 0;        // the level clock, seconds
    float leveltime = 0;        // the time limit, seconds
    engine::Ref<cutscenemanager_gamemanager> cutscene_script;
    engine::ObjectRef player;  // the "Animal", found when created
    engine::ObjectRef winParticles;
    engine::Ref<engine::Label> age_text;
    engine::Ref<texttyper> agecutsceneText;
    engine::Ref<engine::Label> timetext;
    engine::ObjectRef minimap;
    engine::Ref<engine::Slider> player_Health;  // damage taken, 0..100
    engine::ObjectRef health_Icon;
    engine::ObjectRef red_Rose;
    engine::ObjectRef rino;
    engine::ObjectRef timeline;
    engine::ObjectRef goatCutscene;
    engine::ObjectRef mainCamera;  // found by "MainCamera" when created
    engine::Ref<texttyper> objectiveText;
    engine::ObjectRef agecutscene_empty;
    std::vector<engine::ObjectRef> final_Particles;  // by level

    // ---- Panels ----
    engine::ObjectRef _objective, _win, _failed, _pause, _welcomPanel, _gamePlay, _agePanle,
        _offscrenetrigger, _modepanel;

    // ---- Per level ----
    std::vector<engine::ObjectRef> points;  // start of each level
    std::vector<engine::ObjectRef> levels;  // object group of each level

    // ---- Sounds ----
    engine::ObjectRef tiger_sound;
    engine::Ref<engine::AudioSource> tiger_source;  // tiger_sound's, found when created
    engine::ObjectRef horse;                        // carries horse_mover_random
    std::vector<engine::ObjectRef> waypoints_horse;
    engine::Ref<engine::AudioSource> button_sounds;
    engine::ObjectRef roar;
    engine::ObjectRef bg_sound;

    // ---- Environment ----
    engine::MaterialRef snow, jungle;  // skies
    engine::ObjectRef snowTerrian, jungleTerrian;
    engine::ObjectRef snow_button, snow_button_duplicate, jungle_button, jungle_button_duplicate;
    engine::Ref<engine::Image> sky_button;
    std::string snow_image, jungle_image;

    // ---- Coats and skins ----
    engine::MaterialRef brown, white;
    engine::ObjectRef tiger_skin;  // the model the coat button recolours
    engine::Ref<engine::Image> button_image;
    std::string white_b, brown_b;
    std::string c1, c2, c3, c4, c5, c6, c7, c8, c9, c10;  // objective voice clips
    std::vector<engine::MaterialRef> allMaterials;        // by the stored "Player"
    engine::ObjectRef playerSkins;

    // ---- Ours ----
    engine::ObjectRef controlls;    // the on-screen controls: the tiger moves while shown
    engine::ObjectRef videoNotice;  // shown when no rewarded video is ready
    std::vector<engine::ObjectRef> objectiveHints;  // by level: how it is won and lost
    // The story's end after the last level: the family at home seen by its own camera, then
    // the panel with the coins and the ways to the menu or to play again.
    engine::ObjectRef finaleScene;
    engine::ObjectRef finaleCamera;
    engine::ObjectRef _finale;
    engine::Ref<engine::Label> finaleCoins;
    float finaleSceneSeconds = 3.5f;  // real time before the panel shows
    // The in-play goal line, by level, and where the goal is a count its name ("Pigs") and its
    // "2/4" beside it; empty names show no count.
    engine::Ref<engine::Label> pointerText;
    engine::Ref<engine::Label> goalCount;
    std::vector<std::string> goalLines;
    std::vector<std::string> goalCountLabels;
    // Why a level was lost, said on the loss panel.
    engine::Ref<engine::Label> failReason;
    std::string lossTime, lossHealth, lossRival;

    static void describe(engine::TypeBuilder<gamemanager_porani>& t);

    // ---- Lifecycle ----
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    // ---- Set-up ----
    void Objective();
    void panels_off();
    void Spwanpoint_Player();
    void Waypoints_off();

    // ---- Buttons ----
    void OK_WelcomPanle();
    void OK_AgeCutScene();
    void OK_Objective();
    void Pause();
    void Resume();
    void Next();
    void Restart();
    void Home_Failed();
    void Home_Win();
    void coins_100();
    void environment_button();
    void on_of_button();
    void Skybox_Snow(bool env);
    void modepanel_off();
    void Tiger_Textures();
    void mode_openword();
    void Button_Sounds_Play();
    void Attack_Sounds(std::string clip);
    void ShowRewardedCoins();
    void Interstial_AD();
    void mode_openword_rewarder();
    // Ours: the win panel's coin offer, paid by coins_100 once the video is earned.
    void WatchCoinsVideo();
    // Ours: the attack's reach. Every active prey and foe hears of it and decides by its own
    // distance whether it was hit.
    void StrikeNearbyAnimals();

    // ---- For goals, animals and cutscenes ----
    void Level_Win(float time);
    void Level_Failed();
    // The loss, saying why on the loss panel.
    void failBecause(const std::string& why);
    // How far a counted goal has come: done of total, or none where the goal is no count.
    struct GoalProgress {
        int done = 0;
        int total = 0;
    };
    std::optional<GoalProgress> goalProgress() const;
    void goat_cutscene();
    void Tiger_Sounds_Play();

    static std::string FormatTime(float seconds) { return game::FormatTime(seconds); }

    // The stored level, or -1 when it is not a story level.
    int storedLevel() const;
    // The tiger may move: its controls show and no panel does.
    bool controlsLive() const;
    // The level has ended on its win or loss panel.
    bool ended() const { return ended_; }

  private:
    engine::Sequence win(float time);
    engine::Sequence finale(int balance);
    void recordProgress(int won) const;
    engine::Sequence sound();
    engine::Sequence attacksound();
    engine::Sequence got();
    void setActive(const engine::ObjectRef& o, bool active) const;
    void click() const;
    void showCoins() const;
    const std::string& voiceClip(int index) const;
    void setCameraEnabled(const engine::ObjectRef& o, bool enabled) const;
    void applyCharacterSkin();
    void gateControls();
    void registerMarkers(engine::GameObject* group) const;
    void showGoal();

    bool winStarted_ = false;
    bool ended_ = false;
};

}  // namespace game
