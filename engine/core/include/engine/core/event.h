// Wiring: a list of calls that content attaches to a button, an animation event or a relay.
// Each call names a target object, optionally the behaviour type on it, an operation and its
// argument. Content that names an unknown type or operation is refused when it loads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace engine {

struct WiredCall {
    ObjectRef target;
    std::string component;  // empty: the first behaviour on the target that has the operation
    std::string operation;
    Value argument;
};

class Event {
  public:
    std::vector<WiredCall> calls;
    // Extra listeners added by code (not saved with content).
    std::vector<std::function<void()>> listeners;

    void invoke() const;
    bool empty() const { return calls.empty() && listeners.empty(); }
};

// Runs one wired call; false (with a log line) when its target or operation is gone.
bool runWiredCall(const WiredCall& call);

// JSON form: [{"target": "/Canvas/Menu", "component": "GoatMainmenu", "call": "Mode", "arg": 0}]
template <>
struct FieldCodec<Event> {
    static bool read(Event& v, const Json& j, FieldReader& r);
    static Json write(const Event& v);
};

}  // namespace engine
