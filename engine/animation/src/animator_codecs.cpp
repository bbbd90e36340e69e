// Reading and writing the controller's parameters and states as content JSON.
#include "engine/animation/animator.h"

namespace engine {

namespace {

struct TypeName {
    ParameterType type;
    const char* name;
};
constexpr TypeName kTypeNames[] = {{ParameterType::Bool, "bool"},
                                   {ParameterType::Int, "int"},
                                   {ParameterType::Float, "float"},
                                   {ParameterType::Trigger, "trigger"}};

// Falls back to "?" for a value outside the table, so messages and written JSON still get a
// string.
const char* typeName(ParameterType type) {
    for (const auto& t : kTypeNames)
        if (t.type == type) return t.name;
    return "?";
}

// Reads a parameter value of `type` from JSON; bools are stored as 0 / 1.
bool readValue(ParameterType type, const Json& j, float& out) {
    // Nothing is converted between kinds: 1 is refused for a bool. When the result is false, out
    // is left as it was.
    switch (type) {
        case ParameterType::Bool:
        case ParameterType::Trigger:
            if (!j.is_boolean()) return false;
            out = j.get<bool>() ? 1.0f : 0.0f;
            return true;
        case ParameterType::Int:
            // 3.0 is refused here because JSON keeps it as a floating number. An accepted integer
            // goes through int to float, which is exact up to 16777216.
            if (!j.is_number_integer()) return false;
            out = static_cast<float>(j.get<int>());
            return true;
        case ParameterType::Float:
            if (!j.is_number()) return false;
            out = j.get<float>();
            return true;
    }
    return false;
}

// The inverse of readValue: any nonzero float becomes true, and an int parameter loses its
// fraction toward zero, so 2.9 is written as 2.
Json writeValue(ParameterType type, float v) {
    switch (type) {
        case ParameterType::Bool:
        case ParameterType::Trigger:
            return v != 0;
        case ParameterType::Int:
            return static_cast<int>(v);
        case ParameterType::Float:
            return v;
    }
    return nullptr;
}

struct TestName {
    StateCondition::Test test;
    const char* key;
};
// Reading accepts both "is" and "equals" for the same test. Writing takes the first match, so "is"
// must stay ahead if saved content is to keep that spelling. TriggerSet has no entry, since a
// trigger condition has no test key.
constexpr TestName kTests[] = {{StateCondition::Test::Equals, "is"},
                               {StateCondition::Test::Equals, "equals"},
                               {StateCondition::Test::NotEquals, "notEquals"},
                               {StateCondition::Test::Above, "above"},
                               {StateCondition::Test::Below, "below"}};

// Fills c step by step, so c may be half set when this returns false; the caller passes a local
// and drops it. The type is settled first, because it decides which tests and which kind of value
// are allowed.
bool readCondition(StateCondition& c, const Json& j, FieldReader& r) {
    const std::string shape =
        " (write e.g. {\"bool\": \"run\", \"is\": true} or {\"int\": \"State\", \"equals\": 3})";
    if (!j.is_object()) {
        r.error("a state's \"when\" must be an object" + shape + ", found " + j.dump());
        return false;
    }
    int typeKeys = 0;
    // The loop does not stop at the first hit, so {"bool": "a", "int": "b"} counts 2 and is
    // refused below, as is an object that counts 0.
    for (const auto& t : kTypeNames) {
        if (!j.contains(t.name)) continue;
        ++typeKeys;
        c.type = t.type;
        if (!j[t.name].is_string()) {
            r.error(std::string("\"") + t.name + "\" in \"when\" must name a parameter, found " +
                    j[t.name].dump());
            return false;
        }
        c.parameter = j[t.name].get<std::string>();
    }
    if (typeKeys != 1) {
        r.error("\"when\" needs exactly one of \"bool\", \"int\", \"float\", \"trigger\"" + shape +
                ", found " + j.dump());
        return false;
    }
    if (c.type == ParameterType::Trigger) {
        c.test = StateCondition::Test::TriggerSet;
        if (j.size() != 1) {
            r.error("a trigger condition is just {\"trigger\": \"name\"}, found " + j.dump());
            return false;
        }
        return true;
    }
    const TestName* found = nullptr;
    for (const auto& t : kTests) {
        if (!j.contains(t.key)) continue;
        if (found) {
            r.error("\"when\" has more than one test: " + j.dump());
            return false;
        }
        found = &t;
    }
    const bool isBool = c.type == ParameterType::Bool;
    // A bool passes with Equals under either spelling, a float with Above or Below, and an int
    // with each test in the table. A missing test fails for all three, and found is checked first
    // so that it is not followed when null.
    if (!found || (isBool && found->test != StateCondition::Test::Equals) ||
        (c.type == ParameterType::Float && found->test != StateCondition::Test::Above &&
         found->test != StateCondition::Test::Below)) {
        r.error(std::string("a ") + typeName(c.type) + " condition needs " +
                (isBool ? "\"is\": true or false"
                 : c.type == ParameterType::Int
                     ? "one of \"equals\", \"notEquals\", \"above\", \"below\""
                     : "\"above\" or \"below\"") +
                ", found " + j.dump());
        return false;
    }
    // By now one type key and one test key are known to exist, so a size of 2 proves there is
    // nothing else.
    if (j.size() != 2) {
        r.error("\"when\" has keys it does not understand: " + j.dump());
        return false;
    }
    c.test = found->test;
    if (!readValue(c.type, j[found->key], c.value)) {
        r.error(std::string("\"") + found->key + "\" of a " + typeName(c.type) +
                " condition must be a " + typeName(c.type) + " value, found " +
                j[found->key].dump());
        return false;
    }
    return true;
}

Json writeCondition(const StateCondition& c) {
    Json j;
    j[typeName(c.type)] = c.parameter;
    for (const auto& t : kTests)
        if (t.test == c.test && c.test != StateCondition::Test::TriggerSet) {
            // The break keeps Equals from being written twice, as both "is" and "equals", which
            // readCondition would refuse as more than one test.
            j[t.key] = writeValue(c.type, c.value);
            break;
        }
    return j;
}

}  // namespace

// Builds the result in out and moves it into v at the end, so a refused parameter leaves v
// untouched.
bool FieldCodec<AnimatorParameter>::read(AnimatorParameter& v, const Json& j, FieldReader& r) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        j["name"].get<std::string>().empty()) {
        r.error("a parameter needs a \"name\", found " + j.dump());
        return false;
    }
    AnimatorParameter out;
    out.name = j["name"].get<std::string>();
    // Null stands in for a missing type, so missing, non-text and unknown types share one error
    // path.
    const Json type = j.value("type", Json(nullptr));
    bool known = false;
    for (const auto& t : kTypeNames)
        if (type.is_string() && type.get<std::string>() == t.name) {
            out.type = t.type;
            known = true;
        }
    if (!known) {
        r.error("parameter \"" + out.name +
                "\" needs \"type\": \"bool\", \"int\", \"float\" or \"trigger\", found " +
                type.dump());
        return false;
    }
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "type" && key != "default") {
            r.error("parameter \"" + out.name + "\" has an unknown key \"" + key + "\"");
            return false;
        }
    // Needs out.type from above to judge the value: "default": 1 passes for an int or a float but
    // not for a bool. Without the key, the struct's own initial value stays.
    if (j.contains("default") && !readValue(out.type, j["default"], out.defaultValue)) {
        r.error("the default of " + std::string(typeName(out.type)) + " parameter \"" + out.name +
                "\" must be a " + typeName(out.type) + " value, found " + j["default"].dump());
        return false;
    }
    v = std::move(out);
    return true;
}

Json FieldCodec<AnimatorParameter>::write(const AnimatorParameter& v) {
    return {{"name", v.name},
            {"type", typeName(v.type)},
            {"default", writeValue(v.type, v.defaultValue)}};
}

bool FieldCodec<AnimatorState>::read(AnimatorState& v, const Json& j, FieldReader& r) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        j["name"].get<std::string>().empty()) {
        r.error("a state needs a \"name\", found " + j.dump());
        return false;
    }
    AnimatorState out;
    out.name = j["name"].get<std::string>();
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "when") {
            r.error("state \"" + out.name + "\" has an unknown key \"" + key + "\"");
            return false;
        }
    // Without "when" the state's condition stays empty; "when": null counts as present and is
    // refused for not being an object.
    if (j.contains("when")) {
        StateCondition c;
        if (!readCondition(c, j["when"], r)) return false;
        out.when = std::move(c);
    }
    v = std::move(out);
    return true;
}

Json FieldCodec<AnimatorState>::write(const AnimatorState& v) {
    Json j{{"name", v.name}};
    if (v.when) j["when"] = writeCondition(*v.when);
    return j;
}

}  // namespace engine
