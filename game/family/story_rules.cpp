#include "game/family/story_rules.h"

#include <algorithm>
#include <array>

namespace game::story_rules {

namespace {
// The row number is the level index, so moving a row moves its texts, clock and horse path to
// another level.
constexpr std::array<LevelSetup, 10> kSetups{{
    {"4 months", FirstPanel::Welcome, "Collect all check points to win", 420, 0},
    {"8 months", FirstPanel::Age, "Follow your parents tiger and go to your cave", 420, -1},
    {"1 year", FirstPanel::Age, "Kill Sheap to explore your hunting skills", 420, 1},
    {"1 year", FirstPanel::Objective, "Race with other tiger", 46, -1},
    {"1.4 year", FirstPanel::Age, "Find your partner and make family", 420, 2},
    {"1.8 year", FirstPanel::Age, "Save your family from wild animal's attack", 420, -1},
    {"1.8 year", FirstPanel::Objective, "Lead your family to your cave", 420, -1},
    {"1.8 year", FirstPanel::Objective, "Hunt wild animals in jungle to feed your herd", 600, -1},
    {"2 year", FirstPanel::Age, "Beat other tigers to maintain your territory", 43.8f, -1},
    {"2 year", FirstPanel::Objective, "Hunt 4 wild pigs to feed your family", 600, -1},
}};
static_assert(kSetups.size() == kLevels, "one set-up per story level");

constexpr std::array<int, 6> kPrices{0, 2000, 4000, 6000, 8000, 10000};
static_assert(kPrices.size() == kCharacters, "one price per character");
}  // namespace

int nearestLevel(int index) {
    return std::clamp(index, 0, kLevels - 1);
}

bool validLevel(int index) {
    return index >= 0 && index < kLevels;
}

bool validCharacter(int index) {
    return index >= 0 && index < kCharacters;
}

const LevelSetup& levelSetup(int index) {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and is
    // caught the same way.
    return kSetups.at(static_cast<std::size_t>(index));
}

std::optional<double> cutsceneLength(int index, float age, float ten, float eleven) {
    switch (index) {
        case 0:
            // Widened to double before adding: eleven = 11 and age = 3 give 11 + 3 + 1 = 15
            // seconds.
            return double(eleven) + age + 1;
        case 1:
            return double(ten);
        case 2:
            return double(eleven);
        case 3:
            return double(eleven);
        case 4:
            return 2.0 * ten + age;
        case 5:
            return double(eleven) + age;
        case 6:
            return double(ten) + age;
        case 7:
            return double(eleven) + 2.0 * eleven;
        case 8:
            return double(eleven) + 1;
        case 9:
            return 2.0 * eleven;
        default:
            return std::nullopt;
    }
}

int nextLevelAfter(int nowlevel) {
    return nowlevel <= kLevels - 2 ? nowlevel + 1 : 0;
}

int unlockedAfterWin(int won, int allUnlocked) {
    return std::max(nearestLevel(allUnlocked), nearestLevel(won + 1));
}

int highestOpenLevel(int nowlevel, int allUnlocked) {
    return allUnlocked < nowlevel ? nowlevel : allUnlocked;
}

int characterPrice(int index) {
    // A bad index also gives 0, like the first character, so 0 alone does not prove that a
    // character exists.
    return validCharacter(index) ? kPrices[static_cast<std::size_t>(index)] : 0;
}

}  // namespace game::story_rules
