#include "headless/targets.h"

#include <optional>

#include "engine/base/number_text.h"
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

// The whole text as a number of type T, or nothing.
template <class T>
std::optional<T> numberIn(const std::string& text) {
    return engine::wholeNumber<T>(text);
}

// One "field=value" test of a Type[...] target: the field's value, as content would write it,
// equals the text (numbers compared as numbers).
Result<bool> fieldMatches(const Behaviour& b, const std::string& test) {
    const auto eq = test.find('=');
    if (eq == std::string::npos)
        return Status::failure("a filter is field=value, not \"" + test + "\"");
    const std::string name = test.substr(0, eq);
    const std::string want = test.substr(eq + 1);
    const FieldInfo* f = b.typeInfo().field(name);
    if (!f) return Status::failure(b.typeInfo().name() + " has no field " + name);
    const Json have = f->write(&b);
    if (have.is_number()) {
        const std::optional<double> number = numberIn<double>(want);
        return number && have.get<double>() == *number;
    }
    if (have.is_boolean())
        return (want == "true") == have.get<bool>() && (want == "true" || want == "false");
    if (have.is_string()) return have.get<std::string>() == want;
    return have.dump() == want;
}

// The first live behaviour of a type whose fields pass every test (active objects first), null
// when none does; a failure when a test is malformed.
Result<Behaviour*> findFiltered(World& world, const std::string& typeName,
                                const std::string& filters) {
    std::vector<std::string> tests;
    for (std::size_t start = 0; start <= filters.size();) {
        const auto comma = filters.find(',', start);
        const auto end = comma == std::string::npos ? filters.size() : comma;
        if (end > start) tests.push_back(filters.substr(start, end - start));
        start = end + 1;
    }
    Behaviour* active = nullptr;
    Behaviour* inactive = nullptr;
    Status malformed;
    world.forEachObject([&](GameObject& o) {
        if (active || o.destroying() || !malformed) return;
        for (Behaviour* b : o.behaviours()) {
            if (b->typeInfo().name() != typeName) continue;
            bool all = true;
            for (const std::string& t : tests) {
                const Result<bool> matches = fieldMatches(*b, t);
                if (!matches) malformed = matches.status();
                if (!matches || !*matches) {
                    all = false;
                    break;
                }
            }
            if (!malformed) return;
            if (!all) continue;
            if (o.activeInHierarchy()) {
                active = b;
                return;
            }
            if (!inactive) inactive = b;
        }
    });
    if (!malformed) return malformed;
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

// The target the object stands for; a failure with `missing` when there is none.
Result<Target> targetOf(Object* o, const std::string& missing) {
    Target t = fromObject(o);
    if (!t) return Status::failure(missing);
    return t;
}

}  // namespace

Result<Target> resolveTarget(World& world, const std::string& text) {
    if (text.empty()) return Status::failure("empty target");
    if (text[0] == '/') return targetOf(world.findIncludingInactive(text), "no object at " + text);
    if (text[0] == '#') {
        return targetOf(world.findIncludingInactive(text.substr(1)),
                        "no object named " + text.substr(1));
    }
    // Type[field=value,...]: the first one whose fields say so.
    std::string filters;
    std::string rest = text;
    if (auto open = text.find('['); open != std::string::npos && open < text.find('.')) {
        const auto close = text.find(']', open);
        if (close == std::string::npos) return Status::failure("unclosed filter in " + text);
        filters = text.substr(open + 1, close - open - 1);
        rest = text.substr(0, open) + text.substr(close + 1);
    }
    auto dot = rest.find('.');
    std::string typeName = rest.substr(0, dot);
    Behaviour* b = nullptr;
    if (filters.empty()) {
        b = findBehaviourOfType(world, typeName);
    } else {
        Result<Behaviour*> found = findFiltered(world, typeName, filters);
        if (!found) return found.status();
        b = *found;
    }
    if (!b && !filters.empty() && TypeRegistry::global().find(typeName))
        return Status::failure("no live " + typeName + " with " + filters);
    if (!b) {
        return Status::failure(TypeRegistry::global().find(typeName)
                                   ? "no live " + typeName + " in the scene"
                                   : "unknown type or target \"" + typeName + "\"");
    }
    // A reference to something that is neither an object nor a behaviour has no reason of its
    // own; it still must not pass for a target.
    const std::string namesNothing = "\"" + text + "\" names no object";
    if (dot == std::string::npos) return targetOf(b, namesNothing);
    rest = rest.substr(dot + 1);
    int index = -1;
    if (auto open = rest.find('['); open != std::string::npos) {
        auto close = rest.find(']', open);
        const std::optional<int> number =
            close == std::string::npos || close != rest.size() - 1
                ? std::nullopt
                : numberIn<int>(rest.substr(open + 1, close - open - 1));
        if (!number) return Status::failure("bad index in " + text);
        index = *number;
        rest = rest.substr(0, open);
    }
    const FieldInfo* f = b->typeInfo().field(rest);
    if (!f) return Status::failure(typeName + " has no field " + rest);
    if (!f->references)
        return Status::failure(typeName + "." + rest + " does not reference objects");
    std::vector<Object*> refs;
    f->references(b, refs);
    if (index < 0) {
        if (refs.empty() || !refs[0]) return Status::failure(typeName + "." + rest + " is empty");
        return targetOf(refs[0], namesNothing);
    }
    if (index >= static_cast<int>(refs.size()) || !refs[index]) {
        return Status::failure(typeName + "." + rest + "[" + std::to_string(index) +
                               "] is empty or out of range");
    }
    return targetOf(refs[index], namesNothing);
}

}  // namespace app
