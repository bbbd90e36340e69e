// Fills a behaviour's fields from JSON as content would, resolving paths below its object.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/reflection.h"

namespace testing_support {

class PathReader final : public engine::FieldReader {
  public:
    explicit PathReader(engine::GameObject& holder) : holder_(holder) {}
    engine::GameObject* resolveObject(const engine::Json& value) override {
        if (!value.is_string()) return nullptr;
        std::string path = value.get<std::string>();
        if (path == ".") return &holder_;
        if (!path.empty() && path.front() == '/') return holder_.world().find(path);
        engine::GameObject* o = holder_.findChild(path);
        if (!o) error("no object at " + path);
        return o;
    }
    void error(std::string message) override {
        if (firstError.empty()) firstError = std::move(message);
    }
    std::string firstError;

  private:
    engine::GameObject& holder_;
};

// The first problem, or empty when every field was read.
inline std::string fill(engine::Behaviour& b, const engine::Json& fields) {
    PathReader reader(b.gameObject());
    for (const auto& [name, value] : fields.items()) {
        const engine::FieldInfo* field = b.typeInfo().field(name);
        if (!field) return "no field " + name;
        if (!field->read(&b, value, reader)) return name + ": " + reader.firstError;
    }
    return reader.firstError;
}

}  // namespace testing_support
