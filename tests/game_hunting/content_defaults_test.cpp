// The hunting world's wild animals in the committed content give only the values that differ
// from their types' own: a field written with the value the type starts with says a default a
// second time, and the two drift apart unseen when one of them changes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "game/hunting/prey.h"
#include "game/shared/attacker_general.h"
#include "support/game_engine.h"

namespace {

using engine::Json;

const std::map<std::string, const engine::TypeInfo*>& animalTypes() {
    static const std::map<std::string, const engine::TypeInfo*> types{
        {"Runner_general", &engine::TypeInfo::of<game::Runner_general>()},
        {"Random_Runner_General", &engine::TypeInfo::of<game::Random_Runner_General>()},
        {"Horse_controller_general", &engine::TypeInfo::of<game::Horse_controller_general>()},
        {"Attacker_general", &engine::TypeInfo::of<game::Attacker_general>()},
    };
    return types;
}

Json readContent(const std::string& relative) {
    std::ifstream in(menagerie::testing::committedContent() / relative);
    return Json::parse(in);
}

// The same value, numbers as the float fields hold them (content's 0.3 is the field's 0.3f).
bool sameValue(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number())
        return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
    return a == b;
}

// "file: object: Type.field = value" for each field given with its type's own starting value.
void collectDefaults(const std::string& file, const Json& object, std::vector<std::string>& found) {
    for (const Json& component : object.value("components", Json::array())) {
        auto type = animalTypes().find(component.value("type", ""));
        if (type == animalTypes().end()) continue;
        const std::unique_ptr<engine::Behaviour> fresh = type->second->create();
        for (const auto& [name, value] : component.items()) {
            const engine::FieldInfo* field = type->second->field(name);
            if (!field || field->isStatic || !field->write) continue;
            if (sameValue(field->write(fresh.get()), value))
                found.push_back(file + ": " + object.value("name", "?") + ": " + type->first + "." +
                                name + " = " + value.dump());
        }
    }
    for (const Json& child : object.value("children", Json::array()))
        collectDefaults(file, child, found);
}

TEST(HuntingContent, TheWildAnimalsGiveOnlyTheValuesThatDifferFromTheirTypes) {
    std::vector<std::string> found;
    for (const char* name : {"HuntingDeer", "HuntingBoar", "HuntingWolf", "HuntingRaptor"}) {
        const std::string file = std::string("templates/") + name + ".json";
        collectDefaults(file, readContent(file), found);
    }
    const Json scene = readContent("scenes/hunting_world.json");
    for (const Json& object : scene.at("objects"))
        collectDefaults("scenes/hunting_world.json", object, found);
    EXPECT_TRUE(found.empty()) << [&] {
        std::string lines;
        for (const std::string& f : found)
            lines += f + "\n";
        return lines;
    }();
}

}  // namespace
