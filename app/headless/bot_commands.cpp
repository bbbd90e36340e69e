// A scenario bot with one simple rule, for checking that courses are fair: it holds the jump
// key for a frame whenever the ground a step ahead of the animal falls away below its feet.
// It knows nothing of any game; it reads the physics world as an eye would.
#include <memory>

#include "engine/input/input.h"
#include "engine/physics_components/physics_components.h"
#include "headless/runner.h"

namespace app {

using namespace engine;

namespace {

constexpr float kLookUp = 0.6f;      // rays start this far above the feet
constexpr float kDropCounts = 0.6f;  // ground this much lower ahead is an edge
constexpr float kStanding = 0.15f;   // feet this close to the ground below: standing

struct EdgeJumper {
    ObjectRef animal;
    float lookAhead = 0.5f;
    std::string key = "space";
    bool holding = false;

    // The ground's height straight below a point, searching from just above the feet.
    static std::optional<float> groundBelow(PhysicsSystem& physics, Vec3 at, float feet,
                                            const GameObject* self) {
        const Vec3 from{at.x, feet + kLookUp, at.z};
        auto hit = physics.raycast(from, {0, -1, 0}, 100.0f, kAllLayers, false, self);
        if (!hit) return std::nullopt;
        return hit->point.y;
    }

    void beforeFrame(World& world) {
        auto* input = world.service<Input>();
        auto* physics = world.service<PhysicsSystem>();
        GameObject* body = animal.get();
        if (!input || !physics) return;
        if (holding) {
            input->releaseKey(key);
            holding = false;
        }
        if (!body || !body->activeInHierarchy()) return;
        const Vec3 p = body->position();
        Vec3 forward = body->forward();
        forward.y = 0;
        if (forward.length() < 1e-4f) return;
        forward = forward.normalized();
        const auto here = groundBelow(*physics, p, p.y, body);
        if (!here || p.y - *here > kStanding) return;  // in the air already
        const auto ahead = groundBelow(*physics, p + forward * lookAhead, p.y, body);
        if (ahead && *here - *ahead < kDropCounts) return;
        input->pressKey(key);
        holding = true;
    }
};

}  // namespace

void addBotCommands(ScenarioRunner& r) {
    // jump-bot TARGET [LOOKAHEAD] | jump-bot off
    r.addCommand("jump-bot", 1, 2, false, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        if (a[0] == "off") {
            r.setBeforeFrame({});
            return Step::ok();
        }
        Result<Target> named = r.target(a[0]);
        if (!named) return Step::error(named.message());
        const Target t = *named;
        auto bot = std::make_shared<EdgeJumper>();
        bot->animal = t.object;
        if (a.size() > 1) {
            double ahead;
            if (!ScenarioRunner::parseNumber(a[1], ahead) || ahead <= 0)
                return Step::error("jump-bot TARGET [LOOKAHEAD] takes a distance above 0");
            bot->lookAhead = static_cast<float>(ahead);
        }
        r.setBeforeFrame([&r, bot] { bot->beforeFrame(r.world()); });
        return Step::ok();
    });
}

}  // namespace app
