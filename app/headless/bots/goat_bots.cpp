// The goat's bots. The mission bot plays as a newcomer does: it taps OK on the objective,
// then runs at the goal beacon, turning while the beacon is off the middle of the picture and
// looking round for it when it is out of sight. The ramp bot taps Run, heads for the finish
// flag's beacon and jumps when the goat's feet reach the striped edge in the picture.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "headless/bot.h"
#include "headless/bots/bots.h"

namespace app {

using namespace engine;

namespace {

// Steers at the nearest thing drawn of any of these names: holds the turn keys while it is off
// the middle of the picture. Where it went out of sight (over the top of the picture, close
// up) it keeps on for a while as a player would; after that it looks round to the right.
// Returns whether the bot still knows where to go.
class Steering {
  public:
    // Without `lookRound` it keeps straight on while it sees none of them.
    explicit Steering(std::vector<std::string> names, bool lookRound = true)
        : names_(std::move(names)), lookRound_(lookRound) {}

    bool operator()(const BotEyes& eyes, BotHands& hands) {
        std::optional<SeenThing> goal;
        for (const std::string& name : names_)
            if (auto seen = eyes.nearest(name); seen && (!goal || seen->distance < goal->distance))
                goal = seen;
        if (goal) {
            off_ = goal->at.x / float(eyes.width()) - 0.5f;
            memory_ = kMemoryFrames;
        } else if (memory_ > 0 || !lookRound_) {
            memory_ = std::max(memory_ - 1, 0);
            off_ = 0;
        } else {
            off_ = 1;
        }
        (void)(off_ > kDeadZone ? hands.hold("D") : hands.release("D"));
        (void)(off_ < -kDeadZone ? hands.hold("A") : hands.release("A"));
        return goal || memory_ > 0;
    }

  private:
    static constexpr float kDeadZone = 0.03f;  // of the picture's width either side of the middle
    static constexpr int kMemoryFrames = 180;
    std::vector<std::string> names_;
    bool lookRound_;
    float off_ = 0;
    int memory_ = 0;
};

// Taps the first of these texts that is on screen and tappable; true when it tapped.
bool tapAny(const BotEyes& eyes, BotHands& hands, std::initializer_list<std::string_view> words) {
    for (std::string_view word : words)
        if (auto seen = eyes.findText(word, true); seen && seen->tappable) {
            hands.tap(seen->center());
            return true;
        }
    return false;
}

class MissionBot : public Bot {
  public:
    void beforeFrame(const BotEyes& eyes, BotHands& hands) override {
        if (cooldown_ > 0) {
            --cooldown_;
            return;
        }
        if (tapAny(eyes, hands, {"OK"})) {
            cooldown_ = 10;  // a tap takes a few frames to close a panel
            return;
        }
        const bool seen = steer_(eyes, hands);
        (void)(seen ? hands.hold("W") : hands.release("W"));
        (void)hands.hold("Left Shift");
    }

  private:
    Steering steer_{{"GoalMarker", "Finish"}};
    int cooldown_ = 0;
};

// Runs up the ramp and jumps when the striped edge, seen ahead past the goat, is about to pass
// under its feet: when the edge looks less than `jumpAt` metres farther off than the goat.
class RampBot : public Bot {
  public:
    explicit RampBot(float jumpAt) : jumpAt_(jumpAt) {}

    void beforeFrame(const BotEyes& eyes, BotHands& hands) override {
        if (!running_) {
            // The Run button, once: the goat runs the whole course.
            if (tapAny(eyes, hands, {"Run"})) running_ = true;
            return;
        }
        (void)hands.hold("W");
        steer_(eyes, hands);
        if (jumped_) return;
        const std::optional<SeenThing> edge = eyes.nearest("EdgeStripe");
        const std::optional<SeenThing> goat = eyes.nearest("Goat");
        if (edge && goat && edge->distance - goat->distance < jumpAt_) {
            (void)hands.tapKey("Space");
            jumped_ = true;
        }
    }

  private:
    Steering steer_{{"GoalMarker"}, false};
    float jumpAt_;
    bool running_ = false, jumped_ = false;
};

}  // namespace

void addGoatBots(BotRegistry& registry) {
    registry["goat-ramp"] =
        [](const std::vector<std::string>& args) -> Result<std::unique_ptr<Bot>> {
        if (args.size() > 1) return Status::failure("takes at most one argument: JUMP-AT metres");
        float jumpAt = 2.0f;
        if (!args.empty()) {
            char* end = nullptr;
            jumpAt = std::strtof(args[0].c_str(), &end);
            if (!end || *end || !(jumpAt > -5 && jumpAt < 20))
                return Status::failure("JUMP-AT is metres, above -5 and below 20, not \"" +
                                       args[0].substr(0, 20) + "\"");
        }
        return std::unique_ptr<Bot>(std::make_unique<RampBot>(jumpAt));
    };
    registry["goat-mission"] =
        [](const std::vector<std::string>& args) -> Result<std::unique_ptr<Bot>> {
        if (!args.empty()) return Status::failure("takes no arguments");
        return std::unique_ptr<Bot>(std::make_unique<MissionBot>());
    };
}

}  // namespace app
