// Every key of the stored settings, defined once. Game code names keys through these constants
// (odd spellings are the game's own and stay), so a typo fails to compile instead of reading a
// fresh 0. Numbered keys are a prefix and a plain decimal number: numberedKey(keys::Goat, 2).
#pragma once

namespace game::keys {

// ---- Shell ----
inline constexpr const char* ConsentAd = "ConsentAd";  // 1 once the consent screen is accepted
inline constexpr const char* GameId = "GameId";        // text, written by the start-up object
inline constexpr const char* Mode = "Mode";            // the next gameplay scene's mode (GameMode)

// ---- Goat game ----
inline constexpr const char* CurrentLevel = "CurrentLevel";          // mission to play, 0..7
inline constexpr const char* RampCurrentLevel = "RampCurrentLevel";  // ramp to play, 0..9
inline constexpr const char* SuccessLevel = "SuccessLevel";          // missions won, capped at 7
inline constexpr const char* RampSuccess = "RampSuccess";            // ramps won, capped at 9
inline constexpr const char* CutScene = "CutScene";                  // set to 1 by the goat menu
inline constexpr const char* Goat = "Goat";                          // + n: goat n owned

// ---- Coins of the goat, family and hunting modes ----
inline constexpr const char* Coins = "Coins";

// ---- Family story and hunting ----
inline constexpr const char* nowlevel = "nowlevel";
inline constexpr const char* All_Unlocked_Levels = "All_Unlocked_Levels";
inline constexpr const char* StoryComplete = "StoryComplete";  // 1 once the last level is won
inline constexpr const char* Player = "Player";  // the character chosen; + n: character n owned
inline constexpr const char* buttonCountfrontspikes = "buttonCountfrontspikes";
inline constexpr const char* buttonCountstone = "buttonCountstone";

// ---- Runner ----
inline constexpr const char* firsttime_genaral = "firsttime_genaral";
inline constexpr const char* level_general = "level_general";
inline constexpr const char* devil = "devil";
inline constexpr const char* coin = "coin";  // the runner's own coins
inline constexpr const char* skin = "skin";  // + n: runner skin n owned
inline constexpr const char* activSkin = "activSkin";
inline constexpr const char* count = "count";  // runner skins owned
inline constexpr const char* level = "level";  // runner levels skipped by video

// ---- Ad rewards and cross-promotion ----
inline constexpr const char* M2 = "M2";
inline constexpr const char* M3 = "M3";
inline constexpr const char* M4 = "M4";
inline constexpr const char* CoinAmount = "CoinAmount";
inline constexpr const char* VitoryCash = "VitoryCash";
inline constexpr const char* VitoryCoins = "VitoryCoins";
inline constexpr const char* VitoryTotal = "VitoryTotal";
inline constexpr const char* TotalEarnig = "TotalEarnig";
inline constexpr const char* IconNum = "IconNum";  // + the icon object's name

}  // namespace game::keys
