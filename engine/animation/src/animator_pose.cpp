// The coarse pose read from conventionally named parameters and states.
#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"

namespace engine {

namespace {
// Names are compared without regard to ASCII case; every frame compares several, so this
// stays clear of the locale's lookups.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// 0 -> 1 -> 0 over `seconds`.
float arc(double t, double seconds) {
    // A negative t means "not on", as onFor returns it, and gives 0. With seconds at 0.4, t = 0.1
    // gives about 0.71, t = 0.2 the peak of 1, and t = 0.4 is already back at 0.
    if (t < 0 || t >= seconds) return 0;
    return static_cast<float>(std::sin(kPi * t / seconds));
}
// A straight ramp that stays at 1 once there: over 0.5 seconds, t = 0.25 gives 0.5 and t = 3 gives
// 1.
float easeIn(double t, double seconds) {
    return t < 0 ? 0.0f : static_cast<float>(std::min(1.0, t / seconds));
}
}  // namespace

// Takes the longest time among the matching parameters and the current state, or -1 when no name
// matches, which easeIn turns into 0.
double Animator::onFor(std::initializer_list<std::string_view> names) const {
    ensureValues();
    double best = -1;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        for (std::string_view n : names)
            if (sameName(parameters[i].name, n)) best = std::max(best, onSeconds_[i]);
    for (std::string_view n : names)
        if (sameName(currentState(), n)) best = std::max(best, stateTime_);
    return best;
}

void Animator::movementTimes(double& moving, double& fast) const {
    ensureValues();
    // Name codes are kept between calls to spare the comparisons: 1 is run, 2 is walk or state, 0
    // is not about movement.
    if (movementNames_.size() != parameters.size()) {
        movementNames_.clear();
        for (const auto& p : parameters)
            movementNames_.push_back(sameName(p.name, "run")                                 ? 1
                                     : sameName(p.name, "walk") || sameName(p.name, "state") ? 2
                                                                                             : 0);
    }
    moving = fast = -1;
    for (std::size_t i = 0; i < movementNames_.size(); ++i) {
        if (movementNames_[i] == 0) continue;
        moving = std::max(moving, onSeconds_[i]);
        if (movementNames_[i] == 1) fast = std::max(fast, onSeconds_[i]);
    }
    // The current state counts like a parameter of the same name: run feeds both times, walk and
    // state just moving.
    const std::string& state = currentState();
    if (sameName(state, "run")) {
        moving = std::max(moving, stateTime_);
        fast = std::max(fast, stateTime_);
    } else if (sameName(state, "walk") || sameName(state, "state")) {
        moving = std::max(moving, stateTime_);
    }
}

Pose Animator::pose() const {
    ensureValues();
    Pose p;
    // swingPhase_ counts in whole cycles, so 0.25 gives the full swingAmount_ and 0.75 its
    // negative.
    p.legSwing = swingAmount_ * static_cast<float>(std::sin(2 * kPi * swingPhase_));

    // A trigger gives one strike or hop; a held flag keeps the pose while it is on.
    auto pulseOrHold = [&](std::initializer_list<std::string_view> names, double seconds) {
        float amount = 0;
        for (std::size_t i = 0; i < parameters.size(); ++i)
            for (std::string_view n : names) {
                if (!sameName(parameters[i].name, n)) continue;
                const double t = onSeconds_[i];
                amount = std::max(amount, parameters[i].type == ParameterType::Trigger
                                              ? arc(t, seconds)
                                              : easeIn(t, seconds / 2));
            }
        // A state follows the arc, so staying in "attack" for longer than 0.4 seconds brings the
        // lunge back to 0, while a held flag reaches 1 after 0.2 seconds and remains there.
        for (std::string_view n : names)
            if (sameName(currentState(), n)) amount = std::max(amount, arc(stateTime_, seconds));
        return amount;
    };
    p.lunge = pulseOrHold({"attack"}, 0.4);
    p.jump = pulseOrHold({"jump"}, 0.6);
    p.lie = easeIn(onFor({"die", "death", "dead"}), 0.5);
    return p;
}

}  // namespace engine
