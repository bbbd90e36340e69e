// Scenario bots with simple rules, for checking that courses and fights are fair. The jump bot
// holds the jump key for a frame whenever the ground a step ahead of the animal falls away
// below its feet. The chase bot runs an animal after a target with the movement keys and taps
// the attack key whenever the target is within reach. They know nothing of any game; they read
// the world as an eye would and act through the keys.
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

// Runs after a target as a player at the keys would: forward and run held, a turn key held
// while the target is more than a few degrees off the nose, the attack key tapped when it is
// within reach (and not again until the last bite has had time to land).
struct Chaser {
    ObjectRef animal;
    ObjectRef target;
    float reach = 3.0f;
    float biteEvery = 1.6f;  // seconds between taps
    float sinceBite = 1e9f;
    bool biting = false;
    std::string turnHeld;

    void release(Input& input) {
        for (const char* k : {"w", "left shift", "j"})
            input.releaseKey(k);
        if (!turnHeld.empty()) input.releaseKey(turnHeld);
        turnHeld.clear();
    }

    void beforeFrame(World& world) {
        auto* input = world.service<Input>();
        if (!input) return;
        GameObject* body = animal.get();
        GameObject* prey = target.get();
        sinceBite += world.time().unscaledDeltaTime;
        if (biting) {
            input->releaseKey("j");
            biting = false;
        }
        if (!body || !prey || !body->activeInHierarchy() || !prey->activeInHierarchy()) {
            release(*input);
            return;
        }
        Vec3 to = prey->position() - body->position();
        to.y = 0;
        Vec3 forward = body->forward();
        forward.y = 0;
        if (to.length() < 1e-4f || forward.length() < 1e-4f) return;
        to = to.normalized();
        forward = forward.normalized();
        // Positive: the target is to the right of the nose (y up, z forward, x right).
        const float side = forward.z * to.x - forward.x * to.z;
        const float ahead = dot(forward, to);
        const std::string turn = ahead > 0.996f ? "" : (side > 0 ? "d" : "a");
        if (turn != turnHeld) {
            if (!turnHeld.empty()) input->releaseKey(turnHeld);
            if (!turn.empty()) input->pressKey(turn);
            turnHeld = turn;
        }
        input->pressKey("w");
        input->pressKey("left shift");
        if (distance(body->position(), prey->position()) <= reach && sinceBite >= biteEvery) {
            input->pressKey("j");
            biting = true;
            sinceBite = 0;
        }
    }
};

}  // namespace

void addBotCommands(ScenarioRunner& r) {
    // chase-bot ANIMAL TARGET [REACH] | chase-bot off
    r.addCommand("chase-bot", 1, 3, false, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        if (a[0] == "off") {
            r.setBeforeFrame({});
            if (auto* input = r.world().service<Input>())
                for (const char* k : {"w", "left shift", "j", "a", "d"})
                    input->releaseKey(k);
            return Step::ok();
        }
        if (a.size() < 2) return Step::error("chase-bot ANIMAL TARGET [REACH] names two objects");
        Result<Target> animal = r.target(a[0]);
        if (!animal) return Step::error(animal.message());
        Result<Target> target = r.target(a[1]);
        if (!target) return Step::error(target.message());
        auto bot = std::make_shared<Chaser>();
        bot->animal = animal->object;
        bot->target = target->object;
        if (a.size() > 2) {
            double reach;
            if (!ScenarioRunner::parseNumber(a[2], reach) || reach <= 0)
                return Step::error("chase-bot ANIMAL TARGET [REACH] takes a reach above 0");
            bot->reach = static_cast<float>(reach);
        }
        r.setBeforeFrame([&r, bot] { bot->beforeFrame(r.world()); });
        return Step::ok();
    });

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
