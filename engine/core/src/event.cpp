/*
 * Runs calls that are wired up in data, where each names a target object, an operation and, if
 * wanted, a component type. Reading them from JSON checks every entry against the registered
 * types, so a wrong name or argument is reported at load time and not when the event fires. Firing
 * looks the operation up again among the behaviours the target has at that moment, because the
 * target may be gone or changed by then. Wired calls run first, in list order, and the listeners
 * after them.
 */
#include "engine/core/event.h"

#include <cfloat>
#include <cmath>

#include "engine/base/json_text.h"
#include "engine/base/log.h"
#include "engine/core/world.h"

namespace engine {

// Runs the operation on the first behaviour that fits and on no other, even if several have it. An
// empty component lets any behaviour with the operation match, in the order the target holds them.
// A false result means that nothing ran, and a warning has been logged.
bool runWiredCall(const WiredCall& call) {
    GameObject* target = call.target.get();
    if (!target) {
        logWarning("a wired call to {} has lost its target", call.operation);
        return false;
    }
    for (Behaviour* b : target->behaviours()) {
        if (!call.component.empty() && b->typeInfo().name() != call.component) continue;
        if (const OperationInfo* op = b->typeInfo().operation(call.operation)) {
            op->invoke(*b, call.argument);
            return true;
        }
    }
    logWarning("{} has no {}{}{} to call", target->path(), call.component,
               call.component.empty() ? "" : ".", call.operation);
    return false;
}

void Event::invoke() const {
    // Copy first: a call may change this event's owner (a button that disables itself).
    auto calls_ = calls;
    // Listeners are copied before the wired calls run as well, so a listener that one of those
    // calls adds is first heard at the next invoke.
    auto listeners_ = listeners;
    for (const auto& c : calls_)
        runWiredCall(c);
    for (const auto& l : listeners_)
        l();
}

bool FieldCodec<Event>::read(Event& v, const Json& j, FieldReader& r) {
    if (!j.is_array()) {
        r.error("expected a list of calls");
        return false;
    }
    // Entries gather in out and reach v only if none failed: with one bad call among three, v
    // stays as it was. A bad entry does not end the loop, so the ones after it are still checked.
    Event out;
    bool ok = true;
    for (const Json& c : j) {
        if (!c.is_object() || !c.contains("call") || !c["call"].is_string()) {
            r.error("each wired call needs \"call\": the operation's name; found " + quoteJson(c));
            ok = false;
            continue;
        }
        WiredCall call;
        call.operation = c["call"].get<std::string>();
        if (c.contains("component")) {
            if (!c["component"].is_string()) {
                r.error("\"component\" must be a type name");
                ok = false;
                continue;
            }
            call.component = c["component"].get<std::string>();
        }
        // An entry without a target is resolved as if it had said ".".
        GameObject* target = r.resolveObject(c.value("target", Json(".")));
        if (!target) {
            ok = false;
            continue;
        }
        call.target = target;
        // The type must be known and have the operation; the argument must fit it.
        const OperationInfo* op = nullptr;
        if (!call.component.empty()) {
            const TypeInfo* type = TypeRegistry::global().find(call.component);
            if (!type) {
                r.error("unknown component " + clipForMessage(call.component) + " in a wired call");
                ok = false;
                continue;
            }
            op = type->operation(call.operation);
            if (!op) {
                r.error(clipForMessage(call.component) + " has no operation " +
                        clipForMessage(call.operation));
                ok = false;
                continue;
            }
        } else {
            // With no component named, the first registered type that has the operation supplies
            // the argument kind checked below. Which behaviour really runs is settled later, by
            // runWiredCall.
            for (const TypeInfo* type : TypeRegistry::global().all())
                if ((op = type->operation(call.operation))) break;
            if (!op) {
                r.error("no component has an operation " + clipForMessage(call.operation));
                ok = false;
                continue;
            }
        }
        if (op->params.size() > 1) {
            r.error(call.operation + " takes " + std::to_string(op->params.size()) +
                    " arguments; a wired call passes one at most");
            ok = false;
            continue;
        }
        // A missing arg becomes null. That passes for an operation that takes nothing and for an
        // object, where it means no object; the other kinds refuse it. Inside the switch, continue
        // moves on to the next entry, while break leads to the checks after the switch.
        const Json arg = c.value("arg", Json(nullptr));
        switch (op->arg) {
            case ArgKind::None:
                break;
            case ArgKind::Int:
                // The parser stores whole numbers without a minus sign as unsigned, so those need
                // only the upper bound and the signed ones only the lower. 3000000000 fails the
                // first test and -3000000000 the second.
                if (!arg.is_number_integer() ||
                    (arg.is_number_unsigned() ? arg.get<std::uint64_t>() > INT32_MAX
                                              : arg.get<std::int64_t>() < INT32_MIN)) {
                    r.error(call.operation + " takes a whole number as \"arg\"");
                    ok = false;
                    continue;
                }
                call.argument = arg.get<int>();
                break;
            case ArgKind::Float:
                // Written as a negated <= so that NaN, for which every comparison is false, is
                // refused along with values too large for a float, such as 1e39.
                if (!arg.is_number() || !(std::fabs(arg.get<double>()) <= FLT_MAX)) {
                    r.error(call.operation + " takes a number as \"arg\"");
                    ok = false;
                    continue;
                }
                call.argument = arg.get<float>();
                break;
            case ArgKind::Bool:
                if (!arg.is_boolean()) {
                    r.error(call.operation + " takes true or false as \"arg\"");
                    ok = false;
                    continue;
                }
                call.argument = arg.get<bool>();
                break;
            case ArgKind::String:
                if (!arg.is_string()) {
                    r.error(call.operation + " takes a text as \"arg\"");
                    ok = false;
                    continue;
                }
                call.argument = arg.get<std::string>();
                break;
            case ArgKind::Object:
                if (!arg.is_null()) {
                    GameObject* o = r.resolveObject(arg);
                    if (!o) {
                        ok = false;
                        continue;
                    }
                    call.argument = ObjectRef(o);
                } else {
                    call.argument = ObjectRef();
                }
                break;
        }
        // An operation may bring a further check of its own. It sees the raw JSON, and only after
        // the kind has proved right.
        if (op->checkArgument && op->arg != ArgKind::None && !op->checkArgument(arg, r)) {
            ok = false;
            continue;
        }
        out.calls.push_back(std::move(call));
    }
    if (ok) v = std::move(out);
    return ok;
}

Json FieldCodec<Event>::write(const Event& v) {
    Json a = Json::array();
    // Listeners are plain functions with no name to write, so only the wired calls go out.
    for (const auto& c : v.calls)
        a.push_back({{"target", c.target ? c.target->path() : ""},
                     {"component", c.component},
                     {"call", c.operation}});
    return a;
}

}  // namespace engine
