// The family story's fixed tables and small rules, kept apart from the behaviours so that they
// read as the game's own rules and can be checked one by one: what each level sets up, how long
// each cutscene runs, the clock's text, the next level after a win, the menu's unlocking and the
// characters' prices.
#pragma once

#include <optional>
#include <string>

#include "game/common/game_counts.h"

namespace game::story_rules {

inline constexpr int kLevels = counts::storyLevels;
inline constexpr int kCharacters = counts::familyCharacters;

bool validLevel(int index);
// The story level nearest `index`: stored values outside the story are brought to it.
int nearestLevel(int index);
bool validCharacter(int index);

// Which opening panel a level shows first.
enum class FirstPanel { Welcome, Age, Objective };

struct LevelSetup {
    const char* ageText;
    FirstPanel firstPanel;
    const char* objective;
    float leveltime;  // seconds
    int horsePath;    // entry of the horse's paths, or -1: horse and paths off
};

// The set-up of a level index 0..9.
const LevelSetup& levelSetup(int index);

// Waits passed to the win sequence by each level's goal (seconds).
inline constexpr float kWinWaitCheckpoints = 1.5f, kWinWaitCave = 1.5f, kWinWaitSheep = 14.8f,
                       kWinWaitRace4 = 0.5f, kWinWaitPartner = 1.5f, kWinWaitRhino = 1.0f,
                       kWinWaitFamilyCave = 1.0f, kWinWaitEating = 1.0f, kWinWaitRace9 = 0.1f,
                       kWinWaitPigs = 1.0f;

// The race levels' clock after a skipped cutscene.
inline constexpr float kRace4AfterSkip = 35.2f, kRace9AfterSkip = 31.8f;

// Length of a level's cutscene from the manager's three building blocks, or none.
std::optional<double> cutsceneLength(int index, float age_cut_duration, float ten, float eleven);

// The level that follows a won level: after the last comes the first again.
int nextLevelAfter(int nowlevel);

// The highest open level to store after `won` is won: the next one (the last stays the last),
// never lower than what is open already, so playing on with Next loses no progress.
int unlockedAfterWin(int won, int allUnlocked);
// The level whose win ends the story with the finale.
inline constexpr int kLastLevel = kLevels - 1;

// The family menu's level buttons for the two stored keys: the highest open level.
int highestOpenLevel(int nowlevel, int allUnlocked);

// Price of a character in coins; 0 for the first, which is always owned.
int characterPrice(int index);

// The counted goals: level 1's checkpoints, level 8's prey, level 10's pigs.
inline constexpr int kCheckpointsToWin = 2, kPreyToFeed = 3, kPigsToHunt = 4;

// The coin reward of a watched video and of a won level.
inline constexpr int kVideoCoins = 1000;
inline constexpr int kWinCoins = 100;

}  // namespace game::story_rules
