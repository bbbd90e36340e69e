// The goat main menu, home of the whole application: the goat showcase and shop, the mode and
// level panels, coins for a rewarded video, links, sound on and off, and the exit confirmation.
// Owns only its own panels and the goat keys it writes ("Goat"n, "Coins" when buying, "Mode",
// "CurrentLevel", "RampCurrentLevel", "CutScene"); never loads a scene itself (the loading
// panel's loader does) and never names a gameplay scene.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/reflection.h"
#include "engine/graphics/material.h"
#include "game/shared/camera_rotation_mainmenu.h"

namespace engine {
class AudioSource;
class Label;
}  // namespace engine

namespace game {

class GoatMainmenu : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(GoatMainmenu)

    // ---- Panels ----
    engine::ObjectRef MainMenu, PlayerSelection, ModePanel, LevelSelection, MissionScrol, RamScrol,
        ExitPanel, Loading;
    // ---- Showcase ----
    engine::ObjectRef Goatmodel;  // its animator has the bool "Jump"
    engine::ObjectRef Particle;   // restarted on each goat change
    engine::ObjectRef Selectbtn, BuyBtn, WatchVideo;
    engine::Ref<engine::Label> Price;
    engine::MaterialRef GoatMeterial;                 // shared with the gameplay goat
    std::vector<engine::TextureRef> AllGoatMaterial;  // one coat per goat
    std::vector<int> All_Prices;                      // coin price per goat
    engine::Ref<engine::Label> Coins_text;
    engine::ObjectRef NextButton;                  // starts a mode that has no levels
    std::vector<engine::ObjectRef> MissionLevels;  // first child of each: its lock icon
    std::vector<engine::ObjectRef> RampLevels;
    engine::ClipName _AudioClicp;                // the click sound
    engine::Ref<engine::AudioSource> MenuAudio;  // plays the click
    // Addresses opened by the link buttons (deployment settings). The cross-promotion button
    // opens the first of the promoted apps' pages.
    std::string RateLink, MoreLink, PolicyLink;
    std::vector<std::string> CrossPromotionLinks;
    // ---- What the menu shows of its state ----
    engine::ObjectRef SoundOnMark, SoundOffMark;  // which of the two the sound is now
    engine::ObjectRef OwnedTag;                   // beside the price of a goat the player owns
    engine::Ref<engine::Label> GoatName;
    std::vector<std::string> GoatNames;             // one per goat, shown in the showcase
    std::vector<engine::ObjectRef> ModeHighlights;  // by mode value: the chosen card's frame
    engine::ObjectRef LockedNote;                   // shown a moment when a locked level is tapped
    std::string _LockedClip;                        // and this sound plays

    static engine::Ref<GoatMainmenu> ins;
    static int Num_Container;  // the goat on show; kept across scene loads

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
    void BackToModes();  // from the level panel back to the mode panel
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
    void LockedLevel();  // a locked level button was tapped
    void HideLockedNote();

  private:
    int goatCount() const;
    void playClick();
    void setShowcaseButtons(int n);
    void openLevelButtons(const std::vector<engine::ObjectRef>& buttons, const char* countKey);
    void openLink(const std::string& address, const char* event);
    void showSoundState();
};

}  // namespace game
