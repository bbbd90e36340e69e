// Gamemanager_open: the hunting world's manager. It owns the damage meter and its warnings, the
// failure, pause and home actions, the play-time clock, the coin label, the population top-up
// and the spawner, the pile-of-gold and free-attack offers, the switch to the story mode, and
// the attack and ambient sounds. The world's animals, zones and charge buttons reach it through
// the shared instance `instance`; the predators' bites arrive through WildAnimalReports. Every
// rewarded offer is a reward type of the ad layer's dispatcher (hunting_rewards.h).
#pragma once

#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/core/reflection.h"
#include "engine/graphics/material.h"

namespace engine {
class AudioSource;
class Label;
class ModelRenderer;
class Slider;
}  // namespace engine

namespace game {

class MinimapRenderer;

class Gamemanager_open : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Gamemanager_open)

    static engine::Ref<Gamemanager_open> instance;

    engine::ObjectRef cashHolder;  // the coin-reward image the runners show while they pay
    engine::ObjectRef minimap;
    std::vector<engine::TemplateRef> spwanAnimals;       // what the spawner chooses from
    std::vector<engine::ObjectRef> spwanPoints;          // tried in order
    std::vector<engine::ObjectRef> randomAnimalinScene;  // set by the last population count
    engine::Ref<engine::AudioSource> button_sounds;
    engine::ObjectRef player;  // the object tagged "Animal", found on the first frame
    engine::Ref<engine::ModelRenderer> playerSkin;
    std::vector<engine::MaterialRef> allMaterials;  // by the stored "Player"
    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::Slider> playerHealth;  // the damage: 0 unhurt, 100 dead
    engine::Ref<engine::Slider> healthPanelslider;
    engine::Ref<engine::Label> remainingHealthText;
    engine::ObjectRef hurtImage;
    engine::ObjectRef _healthPanel, _modePanel, _failedPanel, _pausedPanel, _freeAttackes,
        _pileofGold;
    engine::ObjectRef differentSounds;
    engine::ObjectRef tiger_sound;
    engine::Ref<engine::AudioSource> tiger_source;  // set when created
    engine::Ref<engine::Label> timeText;
    float startTime = 0;
    bool health60 = true, health80 = true, health95 = true;

    // How many "random" animals the top-up keeps, and how far a spawn point must be from them.
    static constexpr int kPopulation = 50;
    static constexpr float kSpawnClearance = 10;

    static void describe(engine::TypeBuilder<Gamemanager_open>& t);

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

    // ---- Buttons, zones and animals ----
    void ShowCoins();
    void Restart();
    void Resume();
    void Pause();
    void Home();
    void Player_Damage(int damage);
    void cross_HealthPanel();
    void ModePanelON();
    void cross_ModePanel();
    void SpwanAnimal();
    void randomAnimalsinScenePresent();
    void Attack_Panel_ON();
    void cross_freeattackes();
    void coins_panel();
    void cross_pileofgold();
    void Button_Sounds_Play();
    void DifferentSoundsON();
    void DifferentSoundsOF();
    void Attack_Sounds(std::string clip);
    void hurtImageFalse();

    // ---- Offers: each a rewarded video paying a reward type, but Family_Mode ----
    void Health_Revive_RewardedVideo();
    void firestoneattackRewarded();
    void frontspikesRewarded();
    void pilecoinsRewarded();
    void Family_Mode();
    void Interstial_AD();

    // ---- Reward routines (paid by the reward types) ----
    void GiveHealth();
    void firestonefree();
    void frontspikesfree();
    void pilecoins();
    void familymode();

    // "Your are about to die." or "Your Remaining Health is N%" for a meter value.
    static std::string remainingHealthLine(float meter);

  private:
    void setActive(const engine::ObjectRef& o, bool active) const;
    void pauseGame();
    void resumeGame();
    void minimapOn(bool on);
    MinimapRenderer* minimapRenderer() const;
    void applyStoredSkin();
    engine::Sequence attackSound();
    bool holdFailure_ = false;  // the failure panel is up and only Restart, Home or a revive end it
    bool warnedNoTemplates_ = false, warnedNoPoints_ = false;
};

}  // namespace game
