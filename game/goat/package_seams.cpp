#include "game/goat/package_seams.h"

#include "engine/base/log.h"

namespace game::seams {

namespace {

// Field writes made by code, not by a content file: a bad value is a log line.
class CodeFieldReader : public engine::FieldReader {
public:
    engine::GameObject* resolveObject(const engine::Json&) override { return nullptr; }
    void error(std::string message) override { engine::logWarning("field write: {}", message); }
};

const engine::FieldInfo* fieldOf(const engine::Behaviour* b, std::string_view field) {
    if (!b) return nullptr;
    const engine::FieldInfo* f = b->typeInfo().field(field);
    if (!f) engine::logWarning("{} has no field {}", b->typeInfo().name(), field);
    return f;
}

}  // namespace

engine::Behaviour* find(engine::GameObject* object, std::string_view type, bool inChildren) {
    if (!object) return nullptr;
    if (engine::Behaviour* b = object->get(type)) return b;
    if (!inChildren) return nullptr;
    for (engine::GameObject* c : object->children())
        if (engine::Behaviour* b = find(c, type, true)) return b;
    return nullptr;
}

engine::Behaviour* findInWorld(std::string_view type) {
    engine::World* w = engine::World::current();
    if (!w) return nullptr;
    engine::Behaviour* found = nullptr;
    w->forEachObject([&](engine::GameObject& o) {
        if (!found && !o.destroying()) found = o.get(type);
    });
    return found;
}

int getInt(const engine::Behaviour* b, std::string_view field, int fallback) {
    const engine::FieldInfo* f = fieldOf(b, field);
    if (!f) return fallback;
    engine::Json j = f->write(b);
    return j.is_number() ? j.get<int>() : fallback;
}

bool setInt(engine::Behaviour* b, std::string_view field, int value) {
    const engine::FieldInfo* f = fieldOf(b, field);
    CodeFieldReader reader;
    return f && f->read(b, engine::Json(value), reader);
}

bool setString(engine::Behaviour* b, std::string_view field, const std::string& value) {
    const engine::FieldInfo* f = fieldOf(b, field);
    CodeFieldReader reader;
    return f && f->read(b, engine::Json(value), reader);
}

bool setStaticInt(std::string_view type, std::string_view field, int value) {
    const engine::TypeInfo* t = engine::TypeRegistry::global().find(type);
    const engine::FieldInfo* f = t ? t->field(field) : nullptr;
    if (!f || !f->isStatic) {
        engine::logWarning("no shared field {} of {}", field, type);
        return false;
    }
    CodeFieldReader reader;
    return f->read(nullptr, engine::Json(value), reader);
}

bool call(engine::Behaviour* b, std::string_view operation) {
    return call(b, operation, engine::Value{});
}

bool call(engine::Behaviour* b, std::string_view operation, const engine::Value& argument) {
    if (!b) return false;
    const engine::OperationInfo* op = b->typeInfo().operation(operation);
    if (!op) {
        engine::logWarning("{} has no operation {}", b->typeInfo().name(), operation);
        return false;
    }
    op->invoke(*b, argument);
    return true;
}

void setEnabled(engine::GameObject* object, std::string_view type, bool enabled) {
    if (engine::Behaviour* b = find(object, type, true)) b->setEnabled(enabled);
}

int ammunition(engine::GameObject* player) {
    return getInt(find(player, "ProjectileLauncher", true), "ammunition");
}

void addAmmunition(engine::GameObject* player, int amount) {
    engine::Behaviour* launcher = find(player, "ProjectileLauncher", true);
    if (launcher) setInt(launcher, "ammunition", getInt(launcher, "ammunition") + amount);
}

void registerForHighlighting(engine::GameObject* minimap, engine::GameObject& item) {
    engine::Behaviour* renderer = find(minimap, "MinimapRenderer", true);
    if (renderer) call(renderer, "registerForHighlighting", engine::Value(engine::ObjectRef(item)));
}

void showPlayerUnlockVideo(int number) {
    engine::Behaviour* dispatcher = findInWorld("RewardedVideoAdz");
    if (!dispatcher) {
        engine::logInfo("no rewarded-video dispatcher in this scene: no video for unlock {}", number);
        return;
    }
    call(dispatcher, "ShowRewardVideoOfTruck");
    setString(dispatcher, "rewardType", "PlayerUnlock");
    setRewardNumber(number);
}

void setRewardNumber(int number) { setStaticInt("RewardedVideoAdz", "_NumberType", number); }

}  // namespace game::seams
