// The goat gameplay scene's manager: sets up mission, open-world or ramp mode at the stored
// level, owns the player's camera, controls and health, keeps the goat game's progress keys,
// decides which level comes next, and holds the shared panels. The world's triggers and animals
// report to it through the shared instance `Ins`. Four pending actions run when the ad manager
// reports an interstitial on screen. It never touches the menu's keys or the ads' own state.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/content/content_library.h"
#include "engine/core/reflection.h"
#include "engine/graphics/material.h"

namespace engine {
class Animator;
class AudioSource;
class Label;
class Slider;
}  // namespace engine

namespace game {

class GameLevelManager : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(GameLevelManager)

    // ---- Mission mode, indexed by mission level 0..7 ----
    std::vector<engine::ObjectRef> Levels;          // the level's object group
    std::vector<engine::ObjectRef> CutScene;        // the level's cutscene object
    std::vector<engine::ObjectRef> Positions;       // start point after the cutscene
    std::vector<std::string> Messages;              // objective texts
    std::vector<std::string> ShortMessages;         // the same, short, for the HUD's goal line
    std::vector<engine::ClipName> AudioSound;       // objective clips (entry 0 also for ramps)
    std::vector<engine::ObjectRef> LevelAssets;     // entries 4, 5, 6, 7 and 10 are used
    std::vector<engine::ObjectRef> Level8thAssets;  // switched on for level 7
    std::vector<engine::ObjectRef> AngryCows;       // level 7's attacking cows
    engine::ObjectRef Spline1, Spline2;             // level 3's rival runners
    engine::ObjectRef InjuredGoat;                  // level 5 ("Injury")

    // ---- Ramp mode, indexed by ramp level 0..9 ----
    std::vector<engine::ObjectRef> RampLevels;
    std::vector<engine::ObjectRef> RamPlayerPosition;
    engine::ObjectRef RampMode;

    // ---- Open world ----
    std::vector<engine::ObjectRef> SpawnPosition;
    engine::ObjectRef PlayerOpenWorldPosition;
    std::vector<engine::ObjectRef> Opentray;
    engine::ObjectRef OpenWorld;
    engine::ObjectRef MiniMap;
    engine::ObjectRef CowTextBar;
    engine::MaterialRef Sky2;  // the open-world sky
    std::vector<engine::ObjectRef> poolObjects;
    std::vector<engine::TemplateRef> poolContain;
    static int p;
    bool activer = false;
    engine::ObjectRef _Obj;

    // ---- Player and camera ----
    engine::ObjectRef Player, PlayerCmaera, PlayerCM, PlayerCanvas;

    // ---- Panels and markers ----
    engine::ObjectRef CompletePanel, Fail, Pause, MessagePanel, SkipPanel, CutSceneCanvas,
        CountinuePanel, WatchPanel, Hand, FadeIn, hurtImage, Wreked, Environment;
    std::vector<engine::ObjectRef> ModeChange;  // one button per mode value
    // Step captions and hints (besides `Hand` and `WatchPanel`) that go when the level ends.
    std::vector<engine::ObjectRef> Captions;
    // The HUD's goal line: what to do, kept on screen through the level.
    engine::ObjectRef ObjectiveLine;
    engine::Ref<engine::Label> ObjectiveText;
    std::string RampHint;                  // the goal line on ramp courses
    engine::Ref<engine::Label> CoinsText;  // the HUD's coin count
    // On ramp courses the camera rig rides higher by this much, so the gap shows over the
    // deck's edge before the jump.
    float RampCameraRise = 0;
    engine::ObjectRef SkipLoading, GetWaterMelon, GetHealth, Sceneloading;

    // ---- Health and counters ----
    engine::Ref<engine::Slider> playerHealth;
    engine::Ref<engine::Label> TotalFireText;
    engine::Ref<engine::Label> DeadCowsText;
    int TotalDeadCows = 0;
    engine::Ref<engine::Label> DeadCowsText2;
    int TotalDeadCows2 = 0;

    // ---- Grass feeding ----
    std::vector<engine::ObjectRef> GoatsGrassAniamtion;  // entry 0: the feeding rig
    std::vector<engine::ObjectRef> GrassTray;            // per grass spot
    int _NoContain = 0;

    // ---- Goat looks ----
    engine::MaterialRef GoatMeterial;                 // shared with the main menu
    std::vector<engine::TextureRef> AllGoatMaterial;  // goat textures
    std::vector<engine::ObjectRef> GoatItems;         // wearables unlocked by video

    // ---- State ----
    int CurrentLevel = 0, RampLevel = 0, CurrentMode = 0;
    bool Skiped = false, FireBool = false, HealthBool = false, SceneLoad = false;
    int Counter = 10;
    engine::Ref<engine::AudioSource> LevelAudio;  // the level audio source
    engine::ClipName _AudioClip;                  // the death sound
    std::vector<std::string>
        CrossPromotionLinks;  // cross-promoted apps' store pages; the first opens

    static engine::Ref<GameLevelManager> Ins;
    static engine::ObjectRef TakenObject;  // the reward pickup last touched

    static void describe(engine::TypeBuilder<GameLevelManager>& t);

    // ---- Lifecycle ----
    void onCreate() override;
    void onFirstFrame() override;

    // ---- Called by triggers, animals and the ad manager ----
    void ActivePlayer(bool Active);
    void Success();
    void Failed();
    void Wrekeded();
    void Skip();
    void GoatGrassAnimate(int no);
    void UpdateFireUpdate();
    void PlayerStatus(float damage);
    void Unlock_AfterWatch(int index);
    void DelayOfSkip();
    void AfterWatchSceneload();
    void UpdateHealth();

    // ---- Bound to buttons and animation events ----
    void Next();
    void Restart();
    void Paused();
    void Resume();
    void Home();
    void ChangeMode(int n);
    void WatchToSkip();
    void SkipTutotial();
    void AdloadingFire();
    void Ojective_();
    void Stop();
    void WatchToGetGoat(int n);
    void ChangeTexture();
    void UpdaetDeadCows(engine::GameObject* obj);
    void Updateopendeadcow();
    void OffGrasAniamtion();
    void hurtImageFalse();
    void PlaySound();
    void Crosspromotion();
    void showCoins();  // the stored coins into CoinsText (a pickup calls it)
    // Puts `text` on the goal line, or hides the line for an empty text (a step that changes
    // the goal calls it).
    void showObjective(const std::string& text) const;
    // The goat's strike, wired from its attack: offered to every wandering animal, each of
    // which decides by its own distance whether it was hit (copies made in play cannot be
    // wired one by one; the fight-spot cows are wired directly).
    void StrikeNearbyCattle();

    // ---- Open world ----
    void ActiveOpenWorld();
    void SpawnNewAnimal();

    // ---- The projectile launcher of the player's goat ----
    int ammunition() const;
    void addAmmunition(int amount);  // the interstitial's +10 melons

    // The player's animation controller, or null.
    engine::Animator* playerAnimator() const;

  private:
    // The stored half of Next: the mode and the level it goes on to.
    void storeNextLevel();
    // The interstitial's rewards wait on this manager's pending flags.
    void listenToInterstitials();
    void setUpRamps();
    void setUpMission();
    void setUpOpenWorld();
    void placeAnimals(int& cursor, bool activeState);
    void setActive(const engine::ObjectRef& object, bool active) const;
    // The entry `index` of a per-level array, or null with a log line naming the array.
    engine::GameObject* entry(const std::vector<engine::ObjectRef>& list, int index,
                              const char* listName) const;
    void placePlayerAt(engine::GameObject* point) const;
    void showCount(const engine::Ref<engine::Label>& label, int count) const;
    int grassChild() const;   // which child of a grass spot feeding uses, or -1
    bool introOver_ = false;  // Skip has run
    // A level that ends leaves no caption of its steps over the complete or fail panel.
    void hideCaptions() const;
    void closeModeRow() const;
};

}  // namespace game
