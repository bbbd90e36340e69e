// The tiger's bots, for the family story and the hunting world. Each plays as a player at the
// keyboard does: it taps the panels' buttons by their words, runs at what it is after with W
// and Left Shift held, turning with A and D while it is off the middle of the picture, and
// taps J once it is close enough that the models touch. Closeness is read from the picture as
// a player reads it: how much nearer the camera the tiger stands than its quarry.
#include <cmath>
#include <string>
#include <vector>

#include "headless/bot.h"
#include "headless/bots/bots.h"

namespace app {

using namespace engine;

namespace {

constexpr float kDeadZone = 0.03f;  // of the picture's width either side of the middle
constexpr int kTapCooldown = 10;    // frames a tap takes to close a panel
constexpr int kBiteEvery = 96;      // frames between bites (1.6 s): the last one has landed
constexpr int kLookRoundAfter = 240;

// The buttons a player taps on the way into play and past the warnings.
bool tapPanels(const BotEyes& eyes, BotHands& hands) {
    for (std::string_view word : {"OK", "Skip", "Go on"})
        if (auto seen = eyes.findText(word); seen && seen->tappable && seen->text == word) {
            hands.tap(seen->center());
            return true;
        }
    return false;
}

// Goes after each name in turn; a name is done once nothing of it is drawn any more (caught,
// hunted, passed) after it was seen, and the bot then turns to the next.
class HunterBot : public Bot {
  public:
    HunterBot(std::string self, std::vector<std::string> quarry, float reach, bool bite)
        : self_(std::move(self)), quarry_(std::move(quarry)), reach_(reach), bite_(bite) {}

    void beforeFrame(const BotEyes& eyes, BotHands& hands) override {
        if (sinceBite_ < kBiteEvery) ++sinceBite_;
        if (cooldown_ > 0) {
            --cooldown_;
            return;
        }
        if (tapPanels(eyes, hands)) {
            cooldown_ = kTapCooldown;
            return;
        }
        std::optional<SeenThing> goal;
        while (next_ < quarry_.size()) {
            goal = eyes.nearest(quarry_[next_]);
            if (goal) {
                seenOnce_ = true;
                unseen_ = 0;
                break;
            }
            // Gone from the picture after being seen: done with it (a short look round first,
            // in case it only ran out of sight).
            if (seenOnce_ && ++unseen_ > kLookRoundAfter) {
                ++next_;
                seenOnce_ = false;
                unseen_ = 0;
                continue;
            }
            break;
        }
        if (next_ >= quarry_.size()) {
            hands.releaseAll();
            return;
        }
        const float off = goal ? goal->at.x / float(eyes.width()) - 0.5f : 1.0f;
        (void)(off > kDeadZone ? hands.hold("D") : hands.release("D"));
        (void)(off < -kDeadZone ? hands.hold("A") : hands.release("A"));
        (void)hands.hold("W");
        (void)hands.hold("Left Shift");
        if (!bite_ || !goal || sinceBite_ < kBiteEvery) return;
        const std::optional<SeenThing> me = eyes.nearest(self_);
        if (me && goal->distance - me->distance <= reach_ && std::abs(off) < 0.2f) {
            (void)hands.tapKey("J");
            sinceBite_ = 0;
        }
    }

  private:
    std::string self_;
    std::vector<std::string> quarry_;
    float reach_;
    bool bite_;
    std::size_t next_ = 0;
    bool seenOnce_ = false;
    int unseen_ = 0;
    int cooldown_ = 0;
    int sinceBite_ = kBiteEvery;
};

// "NAME[,NAME...] [REACH]": what to go after, in order, and how close a bite is tried.
Result<std::unique_ptr<Bot>> makeHunter(const std::vector<std::string>& args, std::string self,
                                        float reach, bool bite) {
    if (args.empty() || args.size() > 2) return Status::failure("takes NAME[,NAME...] [REACH]");
    std::vector<std::string> names;
    std::string word;
    for (char c : args[0] + ",") {
        if (c != ',') {
            word += c;
        } else if (!word.empty()) {
            names.push_back(word);
            word.clear();
        }
    }
    if (args.size() > 1) {
        char* end = nullptr;
        reach = std::strtof(args[1].c_str(), &end);
        if (!end || *end || !(reach > 0)) return Status::failure("REACH is a distance above 0");
    }
    return std::unique_ptr<Bot>(
        std::make_unique<HunterBot>(std::move(self), std::move(names), reach, bite));
}

}  // namespace

void addTigerBots(BotRegistry& registry) {
    // The story: runs through what the level names (checkpoints, the goal, the finish) and bites
    // what it reaches (the sheep, the rhino, the pigs).
    registry["story"] = [](const std::vector<std::string>& args) {
        return makeHunter(args, "Tiger", 2.0f, true);
    };
    // The hunting world: runs down its quarry and bites it once the bodies meet in the picture.
    // The nearest meeting (the deer's) is about 2 units; the bot waits until it is well inside
    // it, since a bite short of contact is a whiff that holds the tiger still while the quarry
    // gets away.
    registry["hunt"] = [](const std::vector<std::string>& args) {
        return makeHunter(args, "Player", 1.5f, true);
    };
}

}  // namespace app
