// The family menu of "main_menu_animated": the ten story levels as far as they are open (and an
// offer to open the next), six characters in an orbiting showcase bought with coins, the choice
// between the story, the hunting world and the hunting button's scene, star rating, links, the
// exit confirmation, and the 4.65 s loading panel on which Loading counts. The story and the
// hunting world return here and read what it stores: "nowlevel", "Player" and "Mode".
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/graphics/material.h"
#include "game/common/stored_keys.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class Label;
}  // namespace engine

namespace game {

class Camera_Rotation_mainmenu;

class main_manager : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(main_manager)

    static engine::Ref<main_manager> instance;

    // ---- Panels ----
    engine::ObjectRef _main, _level, _exit, _rateus, _modes, _playerSelection, _loading;

    // ---- Levels ----
    std::vector<engine::ObjectRef> all_levels;  // the ten level buttons, three children each
    int level_index = 0;                        // the highest open level

    // ---- Sound, rating, coins ----
    engine::Ref<engine::AudioSource> button_sound;
    engine::Ref<engine::Button> rateus_button;
    std::vector<engine::Ref<engine::Image>> button_image;  // the five stars
    int rating = 0;
    engine::Ref<engine::Label> cointext;
    engine::Ref<Camera_Rotation_mainmenu> cameraScript;

    // ---- Showcase ----
    engine::ObjectRef player;      // the character model
    engine::ObjectRef playerSkin;  // the part of it that wears the character's coat
    std::vector<engine::MaterialRef> totalMaterials;  // one per character
    std::vector<engine::ObjectRef> allParticles;      // one effect per character
    std::vector<engine::ObjectRef> specifications;    // one info panel per character
    engine::ObjectRef lockedSprite, buyButton;
    engine::Ref<engine::Label> priceTag;
    engine::ObjectRef noMoneyImage, congratulationImage;
    int price = 0;
    int selectedIndex = 0;
    std::string all_unlocked = keys::All_Unlocked_Levels;  // the key of the story's unlocked count

    // ---- Ours ----
    engine::ObjectRef selectButton;               // shown for owned characters only
    engine::ObjectRef videoNotice;                // shown when no rewarded video is ready
    engine::ObjectRef storyComplete;              // shown once the last level has been won
    std::string rateLink, privacyLink, moreLink;  // deployment settings

    static constexpr double kLoadingWait = 4.65;  // seconds of real time

    static void describe(engine::TypeBuilder<main_manager>& t);
    void onCreate() override;
    void onFirstFrame() override;

    // ---- Panels ----
    void levelselection();
    void modeselection();
    void Continue_Button();
    void player_Selection();
    void Back(engine::GameObject* togo);
    void family_mode();
    // Ours: home to the goat menu.
    void Home_Goat();

    // ---- Loading ----
    void load_level(int index);
    void load_mode_hunting();
    void wolf_test();

    // ---- Levels ----
    void Unlock_Levels();
    void next_level();
    // Ours: the first locked level's offer, opened by next_level once its video is earned.
    void WatchLevelVideo();

    // ---- Showcase ----
    void ShowCharacter();
    void ShowCharacter_ForButton(int index);
    void NextCharacter();
    void PeriviousCharacter();
    void SelectCharacter(int index);
    void LockCharacter(int index);
    void ONSelectButton();
    void BuyButton();
    void characterAndParticlesOff();
    void CameraScript(bool value);

    // ---- Rating, links, exit ----
    void OnStarButtonClick(int starValue);
    void OnRateButtonClick();
    void RateBack();
    void Exit();
    void yes();
    void no();
    void Privacy_policy();
    void More_Apps();
    void cross_promotion_games(std::string x);

    // ---- Coins ----
    void coins_100();
    void show_coins();
    void ShowRewardedCoins();
    // Ours: the coin offer, paid by coins_100 once the video is earned.
    void WatchCoinsVideo();
    void Button_Sound_Play();

  private:
    void click() const;
    void allPanelsOff();
    void loadAfterWait(std::string scene);
    void starsBlack();
    void openLink(const std::string& address) const;
    bool owned(int index) const;
    int characterCount() const { return static_cast<int>(totalMaterials.size()); }
    engine::GameObject* levelButton(int index) const;
};

// ---- Loading: the loading panel's count, "01%" to "100%" ----
class Loading : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Loading)
    engine::Ref<engine::Label> loadingtext;
    int t = 0;

    static constexpr double kStep = 0.06;  // seconds of real time per percent

    static void describe(engine::TypeBuilder<Loading>& t);
    void onEnable() override;
    void onDisable() override;

  private:
    engine::Sequence count();
    engine::SequenceId counting_ = 0;
};

}  // namespace game
