#include "headless/targets.h"

#include <cctype>

#include "engine/core/reflection.h"

namespace app {

using namespace engine;

Behaviour* findBehaviourOfType(World& world, const std::string& typeName) {
    Behaviour* active = nullptr;
    Behaviour* inactive = nullptr;
    world.forEachObject([&](GameObject& o) {
        if (active || o.destroying()) return;
        for (Behaviour* b : o.behaviours()) {
            if (b->typeInfo().name() != typeName) continue;
            if (o.activeInHierarchy()) {
                active = b;
                return;
            }
            if (!inactive) inactive = b;
        }
    });
    return active ? active : inactive;
}

namespace {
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
}  // namespace

Target resolveTarget(World& world, const std::string& text, std::string& error) {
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
    auto dot = text.find('.');
    std::string typeName = text.substr(0, dot);
    Behaviour* b = findBehaviourOfType(world, typeName);
    if (!b) {
        error = TypeRegistry::global().find(typeName)
                    ? "no live " + typeName + " in the scene"
                    : "unknown type or target \"" + typeName + "\"";
        return {};
    }
    if (dot == std::string::npos) return fromObject(b);
    std::string rest = text.substr(dot + 1);
    int index = -1;
    if (auto open = rest.find('['); open != std::string::npos) {
        auto close = rest.find(']', open);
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
    if (index < 0) {
        if (refs.empty() || !refs[0]) {
            error = typeName + "." + rest + " is empty";
            return {};
        }
        return fromObject(refs[0]);
    }
    if (index >= static_cast<int>(refs.size()) || !refs[index]) {
        error = typeName + "." + rest + "[" + std::to_string(index) + "] is empty or out of range";
        return {};
    }
    return fromObject(refs[index]);
}

}  // namespace app
