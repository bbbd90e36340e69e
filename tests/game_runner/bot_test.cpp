// A bot plays the runner as a player would, with the pointer only: it taps the start panel,
// then steers towards the better door of each gate and the lane it can clear or pass. Taking
// the better doors it wins, a boss level included, and every stretch template shows up in a
// won run; taking the harmful doors it loses.
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/input/input.h"
#include "engine/physics_components/physics_components.h"
#include "game/runner/obstacles.h"
#include "runner_game.h"

using namespace runner_tests;
using namespace game;

namespace {

struct Bot : RunnerGame {
    bool greedy = true;  // take the better door; false: the worse one

    // The value of a door for a squad of `count` (a hidden door is a guess: a middling add).
    static double value(const Gun_OperationType& door, const std::string& label, int count) {
        if (label == "?") return count + 5;
        const engine::Result<int> after =
            runner_rules::applyOperation(count, door.type, door.number);
        return after ? *after : count;
    }

    // The x the squad wants at the next row ahead.
    float wantedX(float squadZ, int count) {
        const float horizon = squadZ + 30;
        // The nearest gate ahead.
        float bestZ = 1e9f, bestX = squadZ;
        bool found = false;
        for (auto* pair : world().findObjectsOfType<Gun_OperationsTwoDoors>()) {
            const float z = pair->gameObject().position().z;
            if (z < squadZ - 0.5f || z > horizon || !pair->collider1->active) continue;
            if (z >= bestZ) continue;
            const double v1 = value(*pair->collider1, pair->text_1->text, count);
            const double v2 = value(*pair->collider2, pair->text_2->text, count);
            const bool first = greedy ? v1 >= v2 : v1 < v2;
            bestZ = z;
            bestX = (first ? pair->collider1 : pair->collider2)->gameObject().position().x;
            found = true;
        }
        for (auto* single : world().findObjectsOfType<Gun_OperationsOneDoor>()) {
            const float z = single->gameObject().position().z;
            if (z < squadZ - 0.5f || z > horizon || !single->collider->active || z >= bestZ)
                continue;
            const double v = value(*single->collider, single->text->text, count);
            const float x = single->gameObject().position().x;
            const bool take = greedy ? v > count : v < count;
            bestZ = z;
            // Through the door, or round it through the middle lane or the far side.
            bestX = take ? std::clamp(x, -8.5f, 8.5f) : (x > 0 ? -6.0f : 6.0f);
            if (take && single->animated && x > 9) bestX = 8.5f;
            found = true;
        }
        // Obstacles ahead: keep out of their span unless they are down.
        std::vector<std::pair<float, float>> blocked;
        for (auto* box : world().findObjectsOfType<engine::BoxCollider>()) {
            engine::GameObject& o = box->gameObject();
            if (!o.compareTag("wall") && !o.compareTag("barrell")) continue;
            const float z = o.position().z;
            if (z < squadZ - 1 || z > squadZ + 25) continue;
            const float x = o.position().x;
            blocked.push_back({x - box->size.x / 2 - 0.6f, x + box->size.x / 2 + 0.6f});
        }
        float x = found ? bestX : 0.0f;
        auto isBlocked = [&](float at) {
            for (auto [lo, hi] : blocked)
                if (at > lo && at < hi) return true;
            return false;
        };
        if (isBlocked(x)) {
            float best = x;
            float bestDistance = 1e9f;
            for (float c = -8.5f; c <= 8.5f; c += 0.25f)
                if (!isBlocked(c) && std::fabs(c - x) < bestDistance) {
                    best = c;
                    bestDistance = std::fabs(c - x);
                }
            x = best;
        }
        return x;
    }

    // Plays one run to its result; true for a win.
    bool play(std::set<std::string>* stretchesWon = nullptr) {
        loadRunner();
        const int winsBefore = eventCount("Runner_Win_Level_0");
        auto* input = world().service<engine::Input>();
        ui().hide_swipe_panel();
        float px = 360;
        input->pointerPress({px, 400});
        frames(1);
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (ui().resultDecided()) break;
            const float sx = squad().gameObject().position().x;
            const float want = wantedX(squad().gameObject().position().z, squad().counter);
            // A drag of d pixels moves d / 60 * 1.5 units: steer at most 6 units a second.
            const float step = std::clamp((want - sx) * 40.0f, -240.0f, 240.0f);
            px += step;
            input->pointerMove({px, 400});
            frames(1);
        }
        input->pointerRelease();
        run(3.5);
        const bool won = eventCount("Runner_Win_Level_0") > winsBefore;
        if (won && stretchesWon)
            for (const auto& name : first<Gun_GameController>()->placedModules)
                stretchesWon->insert(name);
        return won;
    }
};

}  // namespace

TEST_F(Bot, TakingTheBetterDoorsAndFreeLanesWinsABossLevelIncludedWithEveryStretch) {
    std::set<std::string> stretches;
    int won = 0, played = 0, bossWins = 0;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        start(seed);
        for (int i = 0; i < 5; ++i) {  // the fifth start is a boss level
            const bool boss = settings().getInt("devil") > 3;
            const bool w = play(&stretches);
            won += w;
            ++played;
            if (w && boss) ++bossWins;
        }
    }
    EXPECT_GE(won, played * 3 / 4) << won << " of " << played;
    EXPECT_GE(bossWins, 1);
    EXPECT_EQ(stretches.size(), 6u);
    // A run pays about 60 to 120 coins on average (the data folder carries over).
    const double perRun = settings().getInt("coin") / double(played);
    EXPECT_GT(perRun, 50) << perRun;
    EXPECT_LT(perRun, 160) << perRun;
    std::printf("bot: %d of %d won, %.0f coins a run\n", won, played, perRun);
}

TEST_F(Bot, TakingTheHarmfulDoorsLoses) {
    greedy = false;
    int lost = 0;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        start(seed);
        lost += !play();
    }
    EXPECT_EQ(lost, 4);
}
