// Parameters and the choice of state.
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

namespace {
const char* typeWord(ParameterType type) {
    switch (type) {
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
        case ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

void Animator::warnOnce(std::string_view name, std::string message) const {
    // One warning per key, whatever its text: a name that has already warned about one problem
    // stays silent about others.
    if (!warned_.insert(std::string(name)).second) return;
    logWarning("{}: Animator {}", gameObject().path(), message);
}

void Animator::ensureValues() const {
    // Values are rebuilt only when the number of parameters changes, and then all of them return
    // to their defaults. Triggers start unset whatever their default says.
    if (values_.size() == parameters.size()) return;
    values_.clear();
    onSeconds_.clear();
    for (const auto& p : parameters) {
        values_.push_back(p.type == ParameterType::Trigger ? 0.0f : p.defaultValue);
        // Negative means not on, or for a trigger, never set.
        onSeconds_.push_back(-1);
    }
}

int Animator::find(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::slotFor(std::string_view name, ParameterType type) const {
    // The values must exist before the caller uses the returned slot to index them.
    ensureValues();
    int slot = find(name);
    if (slot < 0) {
        warnOnce(name, fmt::format("has no parameter \"{}\"", name));
        return -1;
    }
    // A type mismatch only warns; the slot is still returned and the access goes ahead.
    if (parameters[slot].type != type)
        warnOnce(name, fmt::format("parameter \"{}\" is a {}, written as a {}", name,
                                   typeWord(parameters[slot].type), typeWord(type)));
    return slot;
}

void Animator::setBool(std::string_view name, bool value) {
    if (int s = slotFor(name, ParameterType::Bool); s >= 0) values_[s] = value ? 1.0f : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    // All types share float storage, so whole numbers are exact only up to 16777216 in size.
    if (int s = slotFor(name, ParameterType::Int); s >= 0) values_[s] = static_cast<float>(value);
}

void Animator::setFloat(std::string_view name, float value) {
    if (int s = slotFor(name, ParameterType::Float); s >= 0) values_[s] = value;
}

void Animator::setTrigger(std::string_view name) {
    if (int s = slotFor(name, ParameterType::Trigger); s >= 0) {
        values_[s] = 1;
        onSeconds_[s] = 0;
    }
}

void Animator::resetTrigger(std::string_view name) {
    // Only the pending value is cleared; onSeconds_ goes on counting from the last set.
    if (int s = slotFor(name, ParameterType::Trigger); s >= 0) values_[s] = 0;
}

bool Animator::getBool(std::string_view name) const {
    int s = slotFor(name, ParameterType::Bool);
    return s >= 0 && values_[s] != 0;
}

int Animator::getInteger(std::string_view name) const {
    int s = slotFor(name, ParameterType::Int);
    return s >= 0 ? static_cast<int>(values_[s]) : 0;
}

float Animator::getFloat(std::string_view name) const {
    int s = slotFor(name, ParameterType::Float);
    return s >= 0 ? values_[s] : 0.0f;
}

// ---- States ---------------------------------------------------------------------------------

const AnimatorState* Animator::stateNamed(std::string_view name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::holds(const StateCondition& c) const {
    // An unknown parameter makes the condition false, even for NotEquals.
    int slot = find(c.parameter);
    if (slot < 0) {
        warnOnce(c.parameter,
                 fmt::format("has no parameter \"{}\" for a state's condition", c.parameter));
        return false;
    }
    const float v = values_[slot];
    switch (c.test) {
        case StateCondition::Test::Equals:
            return v == c.value;
        case StateCondition::Test::NotEquals:
            return v != c.value;
        case StateCondition::Test::Above:
            return v > c.value;
        case StateCondition::Test::Below:
            return v < c.value;
        case StateCondition::Test::TriggerSet:
            return v != 0;
    }
    return false;
}

// Picks the state that the parameters alone ask for, ignoring play() and triggers. With "idle"
// without a condition and "run" when run is true, it gives "run" while run is set and otherwise
// "idle", unless defaultState names another.
const std::string& Animator::conditionChoice() const {
    static const std::string none;
    ensureValues();
    for (const auto& s : states)
        if (s.when && s.when->test != StateCondition::Test::TriggerSet && holds(*s.when))
            return s.name;
    if (!defaultState.empty()) return defaultState;
    for (const auto& s : states)
        if (!s.when) return s.name;
    // When every state has a condition and none holds, the first listed state stands in; with no
    // states the choice is an empty name.
    return states.empty() ? none : states.front().name;
}

void Animator::prime() const {
    if (primed_) return;
    primed_ = true;
    // Both names start equal, so the first frame does not enter the initial state a second time.
    // Being lazy, this also lets currentState() answer before any frame has run.
    lastChoice_ = conditionChoice();
    current_ = lastChoice_;
}

const std::string& Animator::currentState() const {
    prime();
    return current_;
}

void Animator::enter(std::string name) {
    current_ = std::move(name);
    stateTime_ = 0;
}

void Animator::play(std::string_view state) {
    // Priming must come first, or a later prime() would overwrite the played state with the
    // default choice.
    prime();
    if (!states.empty() && !stateNamed(state)) {
        // The prefix keeps a state's warning apart from that of a parameter with the same name.
        warnOnce("state:" + std::string(state), fmt::format("has no state \"{}\" to play", state));
        return;
    }
    enter(std::string(state));
}

bool Animator::isOn(int slot) const {
    if (parameters[slot].type == ParameterType::Trigger) return values_[slot] != 0;
    // Numbers count as on only above zero, so a negative speed is off.
    return values_[slot] > 0;
}

void Animator::onAfterFrame() {
    ensureValues();
    prime();
    const double dt = time().deltaTime;
    // Time is added before any state change, so a state entered below ends this frame at 0.
    stateTime_ += dt;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const int slot = static_cast<int>(i);
        if (parameters[i].type == ParameterType::Trigger) {
            if (onSeconds_[i] >= 0) onSeconds_[i] += dt;
        } else if (!isOn(slot)) {
            onSeconds_[i] = -1;
        } else {
            // The frame that first sees a parameter on records 0, and later frames add their dt.
            onSeconds_[i] = onSeconds_[i] < 0 ? 0 : onSeconds_[i] + dt;
        }
    }

    const std::string& choice = conditionChoice();
    // The choice is compared with the previous choice, not with current_, so a played state
    // survives. After play("die") with the choice still "idle" nothing happens; once the choice
    // becomes "run", that replaces "die". If the new choice is already current, it goes on without
    // a restart.
    if (choice != lastChoice_) {
        lastChoice_ = choice;
        if (choice != current_) enter(choice);
    }
    // A set trigger enters its state as play() would; every trigger is spent by this evaluation.
    for (const auto& s : states)
        if (s.when && s.when->test == StateCondition::Test::TriggerSet && holds(*s.when)) {
            // Running after the conditions, a trigger wins over a choice that changed in the same
            // frame. The first matching state in the list is taken, and it restarts even if
            // already current.
            enter(s.name);
            break;
        }
    // Clearing waits until the states have been tested, and also drops triggers that no state
    // uses.
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (parameters[i].type == ParameterType::Trigger) values_[i] = 0;

    // Leg swing follows movement; it eases in and out so the legs never snap.
    double moving = -1, fast = -1;
    movementTimes(moving, fast);
    // A negative time from movementTimes() means not moving.
    const float target = moving >= 0 ? 1.0f : 0.0f;
    const float ease = static_cast<float>(dt) * 4.0f;
    // The amount changes by at most 4 per second, so going from still to full swing takes a
    // quarter of a second; a frame of 0.02 s moves it by up to 0.08.
    swingAmount_ += std::clamp(target - swingAmount_, -ease, ease);
    const double stepsPerSecond = fast >= 0 ? 3.0 : 1.8;
    // The phase wraps within 0..1 and runs on while the swing fades out, then stays where it is
    // until movement resumes.
    if (swingAmount_ > 0) swingPhase_ = std::fmod(swingPhase_ + dt * stepsPerSecond, 1.0);
}

}  // namespace engine
