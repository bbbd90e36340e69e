// The goat main menu, home of the whole application: the goat showcase and shop, the mode and
// level panels, coins for a rewarded video, links, sound on and off, and the exit confirmation.
// Camera_Rotation_mainmenu is the orbiting showcase camera (reused by the family menu).
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {
class AudioSource;
class Button;
class Label;
}  // namespace engine

namespace game {

class GoatMainmenu : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(GoatMainmenu)

    // ---- Panels ----
    engine::ObjectRef MainMenu, PlayerSelection, ModePanel, LevelSelection, MissionScrol, RamScrol,
        ExitPanel, Loading;
    // ---- Showcase ----
    engine::ObjectRef Goatmodel, Particle, Selectbtn, BuyBtn, WatchVideo;
    engine::Ref<engine::Label> Price;
    std::string GoatMeterial;                  // the shared goat material's name
    std::vector<std::string> AllGoatMaterial;  // one texture per goat
    std::vector<int> All_Prices;
    engine::Ref<engine::Label> Coins_text;
    engine::ObjectRef NextButton;
    std::vector<engine::ObjectRef> MissionLevels;  // first child of each: its lock icon
    std::vector<engine::ObjectRef> RampLevels;
    std::string _AudioClicp;                       // the click sound
    engine::Ref<engine::AudioSource> MenuAudio;    // the menu's audio source
    // Addresses opened by the link buttons (deployment settings).
    std::string RateLink, MoreLink, CrossPromotionLink, PolicyLink;

    static engine::Ref<GoatMainmenu> ins;
    static int Num_Container;

    static void describe(engine::TypeBuilder<GoatMainmenu>& t);

    void onFirstFrame() override;
    void Play();
    void Next();
    void Previous();
    void Buy();
    void WatchVideoFunction();
    void Mode_Next();
    void BacktoPlayer();
    void BackToMain();
    void Mode(int n);
    void SelectedMissionLevel(int i);
    void SelectedRampLevel(int i);
    void Selection();
    void WatchVideoCoins();
    void UpdateCoins();
    void Rate();
    void More();
    void CP();
    void Policy();
    void Exit();
    void Yes();
    void No();
    void MusicOff();
    void MussicOn();
    void Setting();
    void ShowGoat(int n);
    void Wait();
};

class Camera_Rotation_mainmenu : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Camera_Rotation_mainmenu)
    engine::ObjectRef target;
    float rotationSpeed = 10;  // degrees per second
    engine::Vec3 offset{0, 2, -5};

    static void describe(engine::TypeBuilder<Camera_Rotation_mainmenu>& t);
    void onFrame() override;
};

}  // namespace game
