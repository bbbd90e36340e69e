/*
 * Turns the text a script uses for an object into pointers to that object and, where one was
 * named, its behaviour. resolveTarget() calls resolve(), which chooses by the first character
 * between a path, a name and a type, and for a type goes on to the optional filter, field and
 * index. Types are looked up by walking the world's objects, and fromObject() builds the Target
 * from what was found. The helpers share one error string: empty means no complaint so far, and
 * resolveTarget() makes it the message of the failure.
 */
#include "headless/targets.h"

#include <cctype>

#include "engine/core/reflection.h"

namespace app {

using namespace engine;

// The type name must match exactly, so a base class name does not find a derived behaviour.
// Returns null when there is none.
Behaviour* findBehaviourOfType(World& world, const std::string& typeName) {
    Behaviour* active = nullptr;
    Behaviour* inactive = nullptr;
    world.forEachObject([&](GameObject& o) {
        // The walk goes on after a hit, so the remaining objects are passed over here. Objects
        // being destroyed do not count as live.
        if (active || o.destroying()) return;
        for (Behaviour* b : o.behaviours()) {
            if (b->typeInfo().name() != typeName) continue;
            if (o.activeInHierarchy()) {
                active = b;
                return;
            }
            // Only the first inactive match is remembered, and the search continues because an
            // active one further on takes precedence.
            if (!inactive) inactive = b;
        }
    });
    return active ? active : inactive;
}

namespace {

// One "field=value" test of a Type[...] target: the field's value, as content would write it,
// equals the text (numbers compared as numbers).
bool fieldMatches(const Behaviour& b, const std::string& test, std::string& error) {
    // Splits at the first "=", so the value may contain more of them: "a=b=c" tests field a
    // against "b=c".
    const auto eq = test.find('=');
    if (eq == std::string::npos) {
        error = "a filter is field=value, not \"" + test + "\"";
        return false;
    }
    const std::string name = test.substr(0, eq);
    const std::string want = test.substr(eq + 1);
    const FieldInfo* f = b.typeInfo().field(name);
    // An unknown field is an error that ends the search, unlike a value that differs, which
    // returns false with `error` still empty.
    if (!f) {
        error = b.typeInfo().name() + " has no field " + name;
        return false;
    }
    const Json have = f->write(&b);
    // Text is converted first, so "3.0" matches 3. Text that is no number makes stod throw, which
    // counts as no match.
    if (have.is_number()) {
        try {
            return have.get<double>() == std::stod(want);
        } catch (...) {
            return false;
        }
    }
    // The second half refuses words other than true and false; without it "yes" would match a
    // field that is false.
    if (have.is_boolean())
        return (want == "true") == have.get<bool>() && (want == "true" || want == "false");
    if (have.is_string()) return have.get<std::string>() == want;
    // Other kinds are compared by their JSON text, so a null value matches "null".
    return have.dump() == want;
}

// The first live behaviour of a type whose fields pass every test (active objects first).
Behaviour* findFiltered(World& world, const std::string& typeName, const std::string& filters,
                        std::string& error) {
    std::vector<std::string> tests;
    // For "a=1,b=2" the first pass takes "a=1" and moves to 4, the second takes "b=2" and moves to
    // 8, past the length of 7, which ends the loop. Empty pieces between commas are skipped.
    for (std::size_t start = 0; start <= filters.size();) {
        const auto comma = filters.find(',', start);
        const auto end = comma == std::string::npos ? filters.size() : comma;
        if (end > start) tests.push_back(filters.substr(start, end - start));
        start = end + 1;
    }
    Behaviour* active = nullptr;
    Behaviour* inactive = nullptr;
    world.forEachObject([&](GameObject& o) {
        // A faulty test also stops the walk, so the first complaint is the one reported.
        if (active || o.destroying() || !error.empty()) return;
        for (Behaviour* b : o.behaviours()) {
            if (b->typeInfo().name() != typeName) continue;
            bool all = true;
            for (const std::string& t : tests)
                if (!fieldMatches(*b, t, error)) {
                    all = false;
                    break;
                }
            if (!all) continue;
            if (o.activeInHierarchy()) {
                active = b;
                return;
            }
            if (!inactive) inactive = b;
        }
    });
    return active ? active : inactive;
}

// Null, or an object of another kind, gives an empty Target. For a behaviour the owning object is
// filled in as well, since a Target counts as found by its object.
Target fromObject(Object* o) {
    Target t;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        t.object = g;
    } else if (auto* b = dynamic_cast<Behaviour*>(o)) {
        t.behaviour = b;
        t.object = &b->gameObject();
    }
    return t;
}

// The target, or an empty one with the reason in `error`.
Target resolve(World& world, const std::string& text, std::string& error) {
    if (text.empty()) {
        error = "empty target";
        return {};
    }
    if (text[0] == '/') {
        GameObject* o = world.findIncludingInactive(text);
        if (!o) error = "no object at " + text;
        return fromObject(o);
    }
    if (text[0] == '#') {
        GameObject* o = world.findIncludingInactive(text.substr(1));
        if (!o) error = "no object named " + text.substr(1);
        return fromObject(o);
    }
    // Type[field=value,...]: the first one whose fields say so.
    std::string filters;
    std::string rest = text;
    // A bracket before the first dot is a filter; one after it is an index. "Door[id=3].key[0]"
    // gives the filter "id=3" and leaves "Door.key[0]". Without a dot the position compares as the
    // largest value, so the bracket is still a filter.
    if (auto open = text.find('['); open != std::string::npos && open < text.find('.')) {
        const auto close = text.find(']', open);
        if (close == std::string::npos) {
            error = "unclosed filter in " + text;
            return {};
        }
        filters = text.substr(open + 1, close - open - 1);
        rest = text.substr(0, open) + text.substr(close + 1);
    }
    auto dot = rest.find('.');
    std::string typeName = rest.substr(0, dot);
    Behaviour* b = filters.empty() ? findBehaviourOfType(world, typeName)
                                   : findFiltered(world, typeName, filters, error);
    // A complaint about the filter itself comes before the messages below, which would hide it
    // behind "no live ...".
    if (!error.empty()) return {};
    if (!b && !filters.empty() && TypeRegistry::global().find(typeName)) {
        error = "no live " + typeName + " with " + filters;
        return {};
    }
    if (!b) {
        // The registry tells a known type with no live instance from a misspelt name.
        error = TypeRegistry::global().find(typeName)
                    ? "no live " + typeName + " in the scene"
                    : "unknown type or target \"" + typeName + "\"";
        return {};
    }
    if (dot == std::string::npos) return fromObject(b);
    rest = rest.substr(dot + 1);
    int index = -1;
    if (auto open = rest.find('['); open != std::string::npos) {
        auto close = rest.find(']', open);
        // The closing bracket must be the last character, so text after an index is refused.
        if (close == std::string::npos || close != rest.size() - 1) {
            error = "bad index in " + text;
            return {};
        }
        try {
            index = std::stoi(rest.substr(open + 1, close - open - 1));
        } catch (...) {
            error = "bad index in " + text;
            return {};
        }
        rest = rest.substr(0, open);
    }
    const FieldInfo* f = b->typeInfo().field(rest);
    if (!f) {
        error = typeName + " has no field " + rest;
        return {};
    }
    if (!f->references) {
        error = typeName + "." + rest + " does not reference objects";
        return {};
    }
    std::vector<Object*> refs;
    f->references(b, refs);
    // Single references and lists both arrive as a list. Without an index the first entry is
    // meant, so "Type.field" and "Type.field[0]" name the same object.
    if (index < 0) {
        if (refs.empty() || !refs[0]) {
            error = typeName + "." + rest + " is empty";
            return {};
        }
        return fromObject(refs[0]);
    }
    // A list may hold null entries, so an index within range can still be empty.
    if (index >= static_cast<int>(refs.size()) || !refs[index]) {
        error = typeName + "." + rest + "[" + std::to_string(index) + "] is empty or out of range";
        return {};
    }
    return fromObject(refs[index]);
}

}  // namespace

Result<Target> resolveTarget(World& world, const std::string& text) {
    std::string error;
    Target t = resolve(world, text, error);
    if (t) return t;
    // A reference to something that is neither an object nor a behaviour has no reason of its
    // own; it still must not pass for a target.
    return Status::failure(error.empty() ? "\"" + text + "\" names no object" : error);
}

}  // namespace app
