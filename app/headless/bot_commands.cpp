// The scenario's bots and hands: the keyboard and mouse as the window feeds them (see
// headless/bot.h), the bots that play through them, and the edge jumper, a bot with one rule
// for checking that courses are fair: it holds the jump key for a frame whenever the ground a
// step ahead of the animal falls away below its feet (it reads the physics world as an eye
// would).
#include <cstdio>
#include <memory>

#include "engine/base/json_text.h"
#include "engine/input/input.h"
#include "engine/physics_components/physics_components.h"
#include "headless/bot.h"
#include "headless/layout_check.h"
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

// What plays before each frame: the edge jumper, a bot, and the hands they and the script use.
struct Session {
    std::shared_ptr<EdgeJumper> jumper;
    std::unique_ptr<Bot> bot;
    BotHands hands;
    BotRegistry bots;

    void beforeFrame(World& world) {
        if (jumper) jumper->beforeFrame(world);
        if (bot) bot->beforeFrame(BotEyes(world), hands);
        hands.feed(world);
    }
};

Step expectFlag(const std::string& what, bool found, const std::string& wanted) {
    bool want;
    if (!ScenarioRunner::parseBool(wanted, want)) return Step::error("ends with true or false");
    if (found == want) return Step::ok();
    return Step::failed(what + (want ? " is not on screen" : " is on screen"));
}

}  // namespace

void addBotCommands(ScenarioRunner& r) {
    auto session = std::make_shared<Session>();
    addBots(session->bots);
    r.setBeforeFrame([&r, session] { session->beforeFrame(r.world()); });

    // jump-bot TARGET [LOOKAHEAD] | jump-bot off
    r.addCommand(
        "jump-bot", 1, 2, false, [&r, session](const ScriptLine&, const ScenarioRunner::Args& a) {
            if (a[0] == "off") {
                session->jumper.reset();
                return Step::ok();
            }
            Result<Target> named = r.target(a[0]);
            if (!named) return Step::error(named.message());
            auto bot = std::make_shared<EdgeJumper>();
            bot->animal = named->object;
            if (a.size() > 1) {
                double ahead;
                if (!ScenarioRunner::parseNumber(a[1], ahead) || ahead <= 0)
                    return Step::error("jump-bot TARGET [LOOKAHEAD] takes a distance above 0");
                bot->lookAhead = static_cast<float>(ahead);
            }
            session->jumper = bot;
            return Step::ok();
        });

    // bot NAME [ARG...] | bot off
    r.addCommand("bot", 1, -1, false, [session](const ScriptLine&, const ScenarioRunner::Args& a) {
        session->hands.releaseAll();
        session->bot.reset();
        if (a[0] == "off") return Step::ok();
        auto it = session->bots.find(a[0]);
        if (it == session->bots.end()) {
            std::string names;
            for (const auto& [name, factory] : session->bots)
                names += (names.empty() ? "" : ", ") + name;
            return Step::error("no bot named \"" + clipForMessage(a[0], 40) + "\" (there are " +
                               names + ")");
        }
        Result<std::unique_ptr<Bot>> made =
            it->second(std::vector<std::string>(a.begin() + 1, a.end()));
        if (!made) return Step::error("bot " + a[0] + ": " + made.message());
        session->bot = std::move(*made);
        return Step::ok();
    });

    // Keys by their caps, through the window's key map.
    for (const char* name : {"press-key", "release-key", "tap-key"}) {
        const std::string cmd = name;
        r.addCommand(cmd, 1, 1, false,
                     [session, cmd](const ScriptLine&, const ScenarioRunner::Args& a) {
                         BotHands& hands = session->hands;
                         const Status s = cmd == "press-key"     ? hands.hold(a[0])
                                          : cmd == "release-key" ? hands.release(a[0])
                                                                 : hands.tapKey(a[0]);
                         return s ? Step::ok() : Step::error(s.message());
                     });
    }

    // tap-text "TEXT": the mouse taps the front-most text on screen that contains TEXT.
    r.addCommand("tap-text", 1, 1, false,
                 [&r, session](const ScriptLine&, const ScenarioRunner::Args& a) {
                     const std::optional<SeenText> seen = BotEyes(r.world()).findText(a[0]);
                     if (!seen) return Step::failed("no text \"" + a[0] + "\" is on screen");
                     session->hands.tap(seen->center());
                     return Step::ok();
                 });
    // tap-at X Y: the mouse taps a window pixel (origin top-left, as the window counts).
    r.addCommand(
        "tap-at", 2, 2, false, [session](const ScriptLine&, const ScenarioRunner::Args& a) {
            double x, y;
            if (!ScenarioRunner::parseNumber(a[0], x) || !ScenarioRunner::parseNumber(a[1], y))
                return Step::error("tap-at X Y takes two numbers");
            session->hands.tap({float(x), float(y)});
            return Step::ok();
        });

    // finger-down N X Y | finger-down N "TEXT", finger-move N X Y, finger-up N: finger N (1 to
    // 10) goes down on a window pixel (origin top-left) or the middle of a text on screen,
    // slides, lifts; each finger on its own.
    const auto fingerNumber = [](const std::string& word, int& finger) {
        double n;
        if (!ScenarioRunner::parseNumber(word, n) || n != int(n) || n < 1 || n > 10) return false;
        finger = int(n);
        return true;
    };
    for (const char* name : {"finger-down", "finger-move"}) {
        const std::string cmd = name;
        r.addCommand(
            cmd, 2, 3, false,
            [&r, session, cmd, fingerNumber](const ScriptLine&, const ScenarioRunner::Args& a) {
                int finger = 0;
                double x = 0, y = 0;
                if (!fingerNumber(a[0], finger))
                    return Step::error(cmd + " takes a finger number from 1 to 10");
                Vec2 at;
                if (a.size() == 3) {
                    if (!ScenarioRunner::parseNumber(a[1], x) ||
                        !ScenarioRunner::parseNumber(a[2], y))
                        return Step::error(cmd + " N X Y takes two numbers for X Y");
                    at = {float(x), float(y)};
                } else {
                    const std::optional<SeenText> seen = BotEyes(r.world()).findText(a[1]);
                    if (!seen) return Step::failed("no text \"" + a[1] + "\" is on screen");
                    at = seen->center();
                }
                if (cmd == "finger-down")
                    session->hands.fingerDown(finger, at);
                else if (!session->hands.fingerHeld(finger))
                    return Step::error("finger " + a[0] + " is not on the screen");
                else
                    session->hands.fingerMove(finger, at);
                return Step::ok();
            });
    }
    r.addCommand("finger-up", 1, 1, false,
                 [session, fingerNumber](const ScriptLine&, const ScenarioRunner::Args& a) {
                     int finger = 0;
                     if (!fingerNumber(a[0], finger))
                         return Step::error("finger-up takes a finger number from 1 to 10");
                     session->hands.fingerUp(finger);
                     return Step::ok();
                 });

    // print-seen [NAME]: what a player sees now (texts with their boxes, the maps, the things
    // drawn of that name), for writing bots.
    r.addCommand("print-seen", 0, 1, false, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
        const BotEyes eyes(r.world());
        std::printf("screen %d x %d\n", eyes.width(), eyes.height());
        for (const SeenText& t : eyes.texts())
            std::printf("  text \"%s\" %.0f,%.0f..%.0f,%.0f%s\n",
                        clipForMessage(t.text, 60).c_str(), t.min.x, t.min.y, t.max.x, t.max.y,
                        t.tappable ? " tappable" : "");
        for (const MapOverlay& m : eyes.maps())
            std::printf("  map at %.2f,%.2f size %.2f x %.2f, %zu markers\n", m.x, m.y, m.w, m.h,
                        m.markers.size());
        if (!a.empty())
            for (const SeenThing& t : eyes.things(a[0]))
                std::printf("  thing %s at %.0f,%.0f, %.1f away\n", t.name.c_str(), t.at.x, t.at.y,
                            t.distance);
        return Step::ok();
    });
    // expect-layout [every-panel]: the screen as laid out now (or with each panel the scene can
    // show, one at a time) has no text outside its box, no icon over a text, no two tappable
    // elements over each other and nothing drawn over a modal panel it is not part of.
    r.addCommand(
        "expect-layout", 0, 1, true, [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
            if (!a.empty() && a[0] != "every-panel")
                return Step::error("expect-layout takes nothing or every-panel");
            const std::vector<std::string> problems =
                a.empty() ? layoutProblems(r.world()) : layoutProblemsOfEveryPanel(r.world());
            if (problems.empty()) return Step::ok();
            std::string all;
            for (const std::string& p : problems) {
                std::printf("  layout: %s\n", p.c_str());
                all += (all.empty() ? "" : "; ") + p;
            }
            return Step::failed(std::to_string(problems.size()) + " layout problem(s): " + all);
        });
    r.addCommand("expect-seen-text", 2, 2, true,
                 [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
                     const bool seen = BotEyes(r.world()).findText(a[0]).has_value();
                     return expectFlag("the text \"" + a[0] + "\"", seen, a[1]);
                 });
    r.addCommand("expect-on-screen", 2, 2, true,
                 [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
                     Result<Target> named = r.target(a[0]);
                     if (!named) return Step::error(named.message());
                     const bool seen = BotEyes(r.world()).onScreen(*named->object).has_value();
                     return expectFlag(a[0], seen, a[1]);
                 });
    // expect-drawn-height TARGET OP PIXELS: how tall what is drawn of the object (its meshes and
    // models) stands on the picture, for whether a player can make it out.
    r.addCommand("expect-drawn-height", 3, 3, true,
                 [&r](const ScriptLine&, const ScenarioRunner::Args& a) {
                     Result<Target> named = r.target(a[0]);
                     if (!named) return Step::error(named.message());
                     double want = 0;
                     if (!ScenarioRunner::parseNumber(a[2], want))
                         return Step::error("expect-drawn-height needs a number of pixels");
                     const std::optional<BotEyes::DrawnBox> box =
                         BotEyes(r.world()).drawnBox(*named->object);
                     if (!box) return Step::failed(a[0] + " is not drawn in front of the camera");
                     bool valid = false;
                     const bool ok = ScenarioRunner::compare(box->height(), a[1], want, valid);
                     if (!valid) return Step::error("unknown comparison " + a[1]);
                     if (ok) return Step::ok();
                     return Step::failed(a[0] + " is drawn " + std::to_string(int(box->height())) +
                                         " px tall, expected " + a[1] + " " + a[2]);
                 });
}

}  // namespace app
