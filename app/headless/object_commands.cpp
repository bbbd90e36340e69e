// Scenario commands on one object's behaviours: call an operation with its arguments, expect a
// field's value (static fields need no object) and whether an object or behaviour is active.
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/reflection.h"
#include "headless/runner.h"

namespace app {

using namespace engine;

namespace {

// Quotes around strings keep a text apart from a number in a failure message: the text 5 prints as
// "5", the number as 5.
std::string fieldText(const Json& j) {
    if (j.is_string()) return "\"" + j.get<std::string>() + "\"";
    return j.dump();
}

// One argument of a call, read as the operation's parameter wants it; a word that does not fit
// is refused with what was wanted.
Result<Value> parseArgument(ScenarioRunner& r, const std::string& word, bool quoted, ArgKind want) {
    double d;
    bool b;
    switch (want) {
        case ArgKind::String:
            return Value(word);  // quoted or not, a text is the word itself
        case ArgKind::Int:
            // The order matters: d has no value until parseNumber succeeds, and the range has to
            // be known before the cast, which is undefined for a double outside int. 3.5 fails the
            // floor test and 3000000000 the range test.
            if (!quoted && ScenarioRunner::parseNumber(word, d) && d == std::floor(d) &&
                d >= INT32_MIN && d <= INT32_MAX)
                return Value(static_cast<int>(d));
            break;
        case ArgKind::Float:
            if (!quoted && ScenarioRunner::parseNumber(word, d))
                return Value(static_cast<float>(d));
            break;
        case ArgKind::Bool:
            if (!quoted && ScenarioRunner::parseBool(word, b)) return Value(b);
            break;
        // An unquoted null passes an empty reference; a quoted word is a text and is refused. An
        // unknown target returns its own message, which says more than the general one below.
        case ArgKind::Object: {
            if (quoted) break;
            if (word == "null") return Value(ObjectRef());
            Result<Target> t = r.target(word);
            if (!t) return t.status();
            return Value(ObjectRef(t->object));
        }
        case ArgKind::None:
            break;
    }
    // Reached by each break above, that is, by a word that did not fit the wanted kind.
    return Status::failure("\"" + word + "\" is not " + argKindName(want));
}

std::string parameterList(const OperationInfo& op) {
    std::string list;
    for (ArgKind kind : op.params)
        list += (list.empty() ? "" : ", ") + std::string(argKindName(kind));
    return list;
}

}  // namespace

void addObjectCommands(ScenarioRunner& r) {
    // Everything is checked and converted before the operation is invoked, so a script mistake in
    // a later argument leaves the game untouched.
    r.addCommand("call", 1, -1, false, [&r](const ScriptLine& line, const ScenarioRunner::Args& a) {
        const std::string& callText = a[0];
        // The last dot splits the text, so a target may contain dots itself: "A.B.Run" gives
        // target "A.B" and operation "Run".
        auto dot = callText.rfind('.');
        if (dot == std::string::npos) return Step::error("call takes TARGET.Operation");
        std::string targetText = callText.substr(0, dot), opName = callText.substr(dot + 1);
        Result<Target> named = r.target(targetText);
        if (!named) return Step::error(named.message());
        const Target t = *named;
        Behaviour* b = t.behaviour;
        // A target that names a behaviour is searched alone. One that names just an object takes
        // the first of its behaviours with such an operation, so with two candidates their order
        // on the object decides.
        const OperationInfo* op = b ? b->typeInfo().operation(opName) : nullptr;
        if (!b) {
            for (Behaviour* candidate : t.object->behaviours())
                if ((op = candidate->typeInfo().operation(opName))) {
                    // Set together with op, so that whenever op is found b is the behaviour it
                    // belongs to, as invokeWith needs.
                    b = candidate;
                    break;
                }
        }
        if (!op) return Step::error(targetText + " has no operation " + opName);
        const std::size_t given = a.size() - 1;
        // The counts must agree before the loop below, which uses one index for both the words and
        // the parameters.
        if (given != op->params.size()) {
            if (op->params.empty()) return Step::error(opName + " takes no argument");
            return Step::error(fmt::format("{} takes {} argument(s) ({}), found {}", opName,
                                           op->params.size(), parameterList(*op), given));
        }
        std::vector<Value> values;
        for (std::size_t i = 0; i < given; ++i) {
            // line.quoted also counts the command word, while a starts after it. For the first
            // argument, i = 0, the word is a[1] and its flag quoted[2].
            Result<Value> value = parseArgument(r, a[i + 1], line.quoted[i + 2], op->params[i]);
            if (!value)
                return Step::error(
                    fmt::format("{} argument {}: {}", opName, i + 1, value.message()));
            values.push_back(std::move(*value));
        }
        op->invokeWith(*b, values);
        return Step::ok();
    });
    r.addCommand(
        "expect-field", 3, 3, true, [&r](const ScriptLine& line, const ScenarioRunner::Args& a) {
            auto dot = a[0].rfind('.');
            if (dot == std::string::npos) return Step::error("expect-field takes TARGET.field");
            std::string targetText = a[0].substr(0, dot), fieldName = a[0].substr(dot + 1);
            // The text before the dot is tried as a type name first. Only a static field settles
            // it there; an instance field found this way is dropped, and f is set again from the
            // live object below.
            const TypeInfo* type = TypeRegistry::global().find(targetText);
            Behaviour* b = nullptr;
            const FieldInfo* f = nullptr;
            if (type && (f = type->field(fieldName)) && f->isStatic) {
                // Static fields need no live object.
            } else {
                Result<Target> named = r.target(targetText);
                if (!named) return Step::error(named.message());
                const Target t = *named;
                b = t.behaviour;
                if (!b)
                    for (Behaviour* candidate : t.object->behaviours())
                        if (candidate->typeInfo().field(fieldName)) {
                            b = candidate;
                            break;
                        }
                f = b ? b->typeInfo().field(fieldName) : nullptr;
            }
            if (!f) return Step::error(targetText + " has no field " + fieldName);
            // b is null only for a static field here: on the other path f comes from b's own type,
            // so without b there is no f and the check above has returned.
            Json found = f->write(b);
            const std::string& op = a[1];
            const std::string& want = a[2];
            bool quoted = line.quoted[3];
            bool ok = false;
            // The kind of value found, not the word in the script, chooses how the two are
            // compared. Numbers alone go through compare, which reports an operator it does not
            // know through valid.
            if (found.is_number()) {
                double v;
                if (!ScenarioRunner::parseNumber(want, v))
                    return Step::error("expected a number to compare with");
                bool valid;
                ok = ScenarioRunner::compare(found.get<double>(), op, v, valid);
                if (!valid) return Step::error("unknown comparison " + op);
            } else if (found.is_boolean()) {
                bool v;
                if (!ScenarioRunner::parseBool(want, v))
                    return Step::error("expected true or false to compare with");
                if (op != "==" && op != "!=") return Step::error("booleans compare with == or !=");
                // The right side is true for == and false for !=, which turns the result round.
                // Found true, wanted false with != gives false == false, so the check passes.
                ok = (found.get<bool>() == v) == (op == "==");
            } else if (found.is_string() || quoted || found.is_null()) {
                // Null compares as the word null. A quoted word also brings arrays and objects
                // here, where they compare as their JSON text.
                std::string text = found.is_string() ? found.get<std::string>()
                                   : found.is_null() ? "null"
                                                     : found.dump();
                if (op != "==" && op != "!=") return Step::error("texts compare with == or !=");
                ok = (text == want) == (op == "==");
            } else {
                // Arrays and objects compare by their compact JSON text, so the script has to
                // write [1,2] without a space.
                ok = (found.dump() == want) == (op == "==");
            }
            if (ok) return Step::ok();
            return Step::failed(
                fmt::format("expected {} {} {}, found {}", a[0], op, want, fieldText(found)));
        });
    r.addCommand(
        "expect-active", 2, 2, true, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
            bool want;
            if (!ScenarioRunner::parseBool(a[1], want))
                return Step::error("expect-active TARGET true|false");
            Result<Target> named = r.target(a[0]);
            if (!named) {
                const std::string& error = named.message();
                // Tells a name that is a script mistake from an object that is merely gone by how
                // the message starts. This ties the check to the wording used by target(): reword
                // it and a misspelt name could pass as inactive.
                if (error.rfind("unknown", 0) == 0) return Step::error(error);
                return want ? Step::failed(error) : Step::ok();  // gone counts as inactive
            }
            const Target t = *named;
            // A behaviour is asked about itself, an object about its whole chain of parents, so
            // the two can differ for the same object when a behaviour on it is disabled.
            bool found =
                t.behaviour ? t.behaviour->isActiveAndEnabled() : t.object->activeInHierarchy();
            if (found == want) return Step::ok();
            return Step::failed(fmt::format("expected {} to be {}, found {}", a[0],
                                            want ? "active" : "inactive",
                                            found ? "active" : "inactive"));
        });
}

}  // namespace app
