// Animation state machines: the named parameters that game code sets, the state chosen from
// them each frame, and a coarse pose (legs, lunge, lying down, jump) the desktop player can show.
// It owns only that logical state; it never moves objects (ClipPlayer does) and never draws.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

enum class ParameterType { Bool, Int, Float, Trigger };

// {"name": "run", "type": "bool"|"int"|"float"|"trigger", "default": ...}
struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;  // bools and triggers as 0 / 1
};

// {"bool": "run", "is": true}, {"int": "State", "equals": 3} (also "notEquals", "above",
// "below"), {"float": "speed", "above": 0.1} (or "below"), {"trigger": "attack"}.
struct StateCondition {
    enum class Test { Equals, NotEquals, Above, Below, TriggerSet };
    ParameterType type = ParameterType::Bool;
    std::string parameter;
    Test test = Test::Equals;
    float value = 0;
};

// {"name": "run", "when": condition}; a state without "when" is entered by play() or as default.
struct AnimatorState {
    std::string name;
    std::optional<StateCondition> when;
};

template <>
struct FieldCodec<AnimatorParameter> {
    static bool read(AnimatorParameter& v, const Json& j, FieldReader& r);
    static Json write(const AnimatorParameter& v);
};
template <>
struct FieldCodec<AnimatorState> {
    static bool read(AnimatorState& v, const Json& j, FieldReader& r);
    static Json write(const AnimatorState& v);
};

// What the animal's body is doing, for a player that has no skeletal animation.
struct Pose {
    float legSwing = 0;  // -1..1, the legs' current swing (0 standing still)
    float lunge = 0;     // 0..1, forward strike
    float lie = 0;       // 0..1, lying on its side
    float jump = 0;      // 0..1, height in the jump arc
};

// States are chosen each frame, in list order: the first state whose (non-trigger) condition
// holds is current, else the default state. A state entered by play() or by a trigger holds
// until that choice changes. Triggers last until the next evaluation.
class Animator : public Behaviour {
    MENAGERIE_BEHAVIOUR(Animator)

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state without a condition

    // Names the controller does not define log one warning each and are otherwise ignored.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const { return find(name) >= 0; }

    // Enters a state now, restarting it; unknown states warn once (a controller that lists no
    // states at all takes any name, so parameter-only controllers can still show a death).
    void play(std::string_view state);
    const std::string& currentState() const;
    double stateTime() const { return stateTime_; }
    Pose pose() const;

    void onAfterFrame() override;

    static void describe(TypeBuilder<Animator>& t) {
        t.field("parameters", &Animator::parameters);
        t.field("states", &Animator::states);
        t.field("defaultState", &Animator::defaultState);
        t.operation("SetTrigger", &Animator::setTriggerOperation);
        t.operation("Play", &Animator::playOperation);
    }

  private:
    void setTriggerOperation(std::string name) { setTrigger(name); }
    void playOperation(std::string state) { play(state); }

    int find(std::string_view name) const;
    // The slot of a parameter for writing as `type`, or -1 (after the one warning).
    int slotFor(std::string_view name, ParameterType type) const;
    void ensureValues() const;
    void prime() const;
    bool holds(const StateCondition& c) const;
    const std::string& conditionChoice() const;
    const AnimatorState* stateNamed(std::string_view name) const;
    void enter(std::string name);
    void warnOnce(std::string_view name, std::string message) const;
    // Seconds a conventionally named parameter (or state) has been on; negative when off.
    double onFor(std::initializer_list<std::string_view> names) const;
    // onFor({"run", "walk", "state"}) and onFor({"run"}), as every frame asks, by the
    // parameters' names looked at once.
    void movementTimes(double& moving, double& fast) const;
    bool isOn(int slot) const;

    mutable std::vector<float> values_;
    mutable std::vector<double> onSeconds_;  // triggers: since last set; others: since turned on
    // Per parameter: 1 named "run", 2 named "walk" or "state", 0 else (see movementTimes).
    mutable std::vector<std::uint8_t> movementNames_;
    mutable std::string current_;
    mutable std::string lastChoice_;
    mutable bool primed_ = false;
    mutable std::set<std::string, std::less<>> warned_;
    double stateTime_ = 0;
    double swingPhase_ = 0;
    float swingAmount_ = 0;
};

}  // namespace engine
