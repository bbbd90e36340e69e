// The runner's bot plays as a newcomer does with one finger: it taps the start panel, then
// keeps the mouse button down and drags left and right under the squad, towards the door of
// the next row that would leave the squad largest by what the door says ("+5", "×2"; a hidden
// "?" only before a red "-" or "÷"). The game shoots for it.
#include <algorithm>
#include <cmath>
#include <string>

#include "headless/bots/bots.h"

namespace app {

using namespace engine;

namespace {

// What a door would leave of a squad of `count`; none for a text that is no door.
std::optional<double> afterDoor(const std::string& label, double count) {
    auto number = [&](std::size_t from) -> std::optional<double> {
        if (from >= label.size()) return std::nullopt;
        char* end = nullptr;
        const double n = std::strtod(label.c_str() + from, &end);
        if (!end || *end) return std::nullopt;
        return n;
    };
    // A hidden door may do anything, harm included: worse than any door that is known to help,
    // better than one known to hurt.
    if (label == "?") return count - 0.5;
    if (label.rfind("+", 0) == 0) {
        if (auto n = number(1)) return count + *n;
    } else if (label.rfind("-", 0) == 0) {
        if (auto n = number(1)) return count - *n;
    } else if (label.rfind("\u00d7", 0) == 0) {
        if (auto n = number(2)) return count * *n;
    } else if (label.rfind("\u00f7", 0) == 0) {
        if (auto n = number(2); n && *n > 0) return count / *n;
    }
    return std::nullopt;
}

class RunnerBot : public Bot {
  public:
    void beforeFrame(const BotEyes& eyes, BotHands& hands) override {
        if (!started_) {
            if (auto hint = eyes.findText("tap to start"); hint && hint->tappable) {
                hands.tap(hint->center());
                started_ = true;
                wait_ = 5;
            }
            return;
        }
        if (wait_ > 0) {
            --wait_;
            return;
        }
        const std::optional<SeenThing> squad = eyes.nearest("Squad");
        if (!squad) return;
        if (!dragging_) {
            finger_ = {squad->at.x, float(eyes.height()) * 0.8f};
            hands.pointerDown(finger_);
            dragging_ = true;
            return;
        }
        const std::optional<float> target = nextDoor(eyes, squad->at);
        if (!target) return;
        // A finger moves a little each frame, as far as the squad is off the door.
        const float step = std::clamp((*target - squad->at.x) * 0.25f, -12.0f, 12.0f);
        finger_.x = std::clamp(finger_.x + step, 0.0f, float(eyes.width()));
        hands.pointerMove(finger_);
    }

  private:
    // The screen x of the best door in the nearest row ahead of the squad.
    std::optional<float> nextDoor(const BotEyes& eyes, Vec2 squadAt) const {
        const std::vector<SeenText> texts = eyes.texts();
        // The squad's count: the number written over it.
        double count = 1;
        float nearestCount = 1e9f;
        for (const SeenText& t : texts)
            if (t.inWorld && !t.text.empty() &&
                std::all_of(t.text.begin(), t.text.end(),
                            [](char c) { return c >= '0' && c <= '9'; })) {
                const float d = std::hypot(t.at().x - squadAt.x, t.at().y - squadAt.y);
                if (d < nearestCount && d < 200) {
                    nearestCount = d;
                    count = std::stod(t.text);
                }
            }
        // Doors ahead: above the squad on the screen; the nearest row is the lowest of them.
        float rowY = -1;
        for (const SeenText& t : texts)
            if (t.inWorld && afterDoor(t.text, count) && t.at().y < squadAt.y - 40)
                rowY = std::max(rowY, t.at().y);
        if (rowY < 0) return std::nullopt;
        std::optional<float> best;
        double bestValue = -1e18;
        for (const SeenText& t : texts) {
            if (!t.inWorld || std::fabs(t.at().y - rowY) > 30) continue;
            const std::optional<double> after = afterDoor(t.text, count);
            if (after && *after > bestValue) {
                bestValue = *after;
                best = t.at().x;
            }
        }
        return best;
    }

    bool started_ = false, dragging_ = false;
    int wait_ = 0;
    Vec2 finger_;
};

}  // namespace

void addRunnerBots(BotRegistry& registry) {
    registry["runner"] = [](const std::vector<std::string>& args) -> Result<std::unique_ptr<Bot>> {
        if (!args.empty()) return Status::failure("takes no arguments");
        return std::unique_ptr<Bot>(std::make_unique<RunnerBot>());
    };
}

}  // namespace app
