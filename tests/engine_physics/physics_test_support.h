// Small helpers shared by the physics tests: body descriptions and stepping while keeping every
// event seen.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_world.h"

namespace physics_test {

using namespace engine;

constexpr float kStep = 1.0f / 60.0f;

inline BodyDesc bodyAt(Shape shape, BodyKind kind, Vec3 position, std::uint64_t user) {
    BodyDesc d;
    d.shape = std::move(shape);
    d.kind = kind;
    d.position = position;
    d.userId = user;
    return d;
}

inline BodyDesc triggerAt(Shape shape, BodyKind kind, Vec3 position, std::uint64_t user) {
    BodyDesc d = bodyAt(std::move(shape), kind, position, user);
    d.isTrigger = true;
    return d;
}

// Makes a body the test means to be well described: a refusal fails the test with its reason.
inline BodyId addBody(PhysicsWorld& world, const BodyDesc& desc) {
    Result<BodyId> body = world.create(desc);
    EXPECT_TRUE(body) << body.message();
    return body ? *body : kNoBody;
}

struct SeenEvent {
    int step;
    ContactEvent event;
};

// Steps the world `steps` times and returns every event with the step it came in.
inline std::vector<SeenEvent> run(PhysicsWorld& world, int steps, int firstStep = 0) {
    std::vector<SeenEvent> seen;
    for (int i = 0; i < steps; ++i) {
        world.step(kStep);
        for (const ContactEvent& e : world.contacts())
            seen.push_back({firstStep + i, e});
    }
    return seen;
}

inline int count(const std::vector<SeenEvent>& seen, ContactKind kind, BodyId self) {
    int n = 0;
    for (const SeenEvent& s : seen)
        n += s.event.kind == kind && s.event.self == self;
    return n;
}

}  // namespace physics_test
