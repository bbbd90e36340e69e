/*
 * Steps tweens through a world with fixed frames and compares the animated values at known
 * moments. A test starts a tween through the shared `tweens` service, chains options such as
 * delay, ease or completion on the returned handle, then ticks; each frame moves progress by an
 * eighth of a second. Since eight ticks make one second, the expected values can be worked out by
 * hand from the tick counts. Completion, killing and destruction of the target are the ways a
 * tween ends here, and only the first runs the callback.
 */
#include "fixture.h"

namespace {

using engine::Ease;
using engine::Vec3;

// Eighth-second frames keep tween progress exact in binary floating point.
engine::WorldOptions eighthSecondFrames() {
    engine::WorldOptions o;
    o.frameStep = 0.125f;
    o.fixedDeltaTime = 0.125f;
    return o;
}

class TweenWorld : public uitest::UiWorld {
  protected:
    TweenWorld() : UiWorld(eighthSecondFrames()) {}
    engine::GameObject& goat = world.createObject("Goat");
};

// `middle` is a fraction of the way from start to target, not a scale value; it is below 0 or
// above 1 for the curves that overshoot.
struct EaseCase {
    Ease ease;
    float middle;  // eased value halfway through
};
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << engine::easeName(c.ease);
}

class Easing : public TweenWorld, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Easing, StartsAtTheCurrentValuePassesTheCurveAndEndsExactlyAtTheTarget) {
    goat.setLocalScale({1, 1, 1});
    tweens.scale(goat, {3, 3, 3}, 1.0f).ease(GetParam().ease);

    EXPECT_EQ(goat.localScale().x, 1);  // nothing moves before the first frame
    world.tick();
    world.tick();
    world.tick();
    world.tick();  // half a second
    // The scale runs from 1 to 3, so InQuad with a middle of 0.25 should give 1.5 here.
    EXPECT_NEAR(goat.localScale().x, 1 + 2 * GetParam().middle, 1e-4f);
    ticks(4);
    // Compared exactly, because the end is the target itself whatever the curve does on the way.
    EXPECT_EQ(goat.localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(tweens.runningCount(), 0u);
}

// Shared by both back curves: halfway, InBack gives 2.70158 / 8 - 1.70158 / 4, about -0.088, and
// OutBack mirrors it to about 1.088.
constexpr float kBackOvershoot = 1.70158f;
INSTANTIATE_TEST_SUITE_P(
    Curves, Easing,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                      EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                      EaseCase{Ease::InBack, (kBackOvershoot + 1) / 8 - kBackOvershoot / 4},
                      EaseCase{Ease::OutBack, 1 - (kBackOvershoot + 1) / 8 + kBackOvershoot / 4},
                      EaseCase{Ease::Flash, 0.0f}),
    [](const auto& test) { return std::string(engine::easeName(test.param.ease)); });

TEST(EaseCurves, FlashBlinksBetweenStartAndEndAndBackOvershoots) {
    std::vector<float> flash;
    // Samples the middle of eight equal slots, from 0.0625 to 0.9375, to stay clear of the edges
    // where the value flips.
    for (int i = 0; i < 8; ++i)
        flash.push_back(engine::evaluateEase(Ease::Flash, (i + 0.5f) / 8));
    EXPECT_EQ(flash, (std::vector<float>{0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(engine::evaluateEase(Ease::Flash, 1), 1);
    EXPECT_GT(engine::evaluateEase(Ease::OutBack, 0.8f), 1);
    EXPECT_LT(engine::evaluateEase(Ease::InBack, 0.2f), 0);
}

TEST_F(TweenWorld, ADelayHoldsTheStartValueThenRunsTheFullDuration) {
    auto& bar = goat.add<engine::Image>();
    bar.fillAmount = 0;
    tweens.fillAmount(bar, 1, 1.0f).delay(0.5f);

    // Four ticks use up the half-second delay, four more reach half of the one-second duration,
    // and the last four finish it at 1.5 seconds.
    ticks(4);
    EXPECT_EQ(bar.fillAmount, 0);
    ticks(4);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
    ticks(4);
    EXPECT_EQ(bar.fillAmount, 1);
}

TEST_F(TweenWorld, TheStartValueIsTakenWhenTheDelayEnds) {
    engine::UiRect& rect = goat.add<engine::UiRect>();
    rect.anchoredPosition = {0, 0};
    tweens.anchoredPosition(rect, {100, 0}, 1.0f).delay(0.5f);
    ticks(2);
    rect.anchoredPosition = {50, 10};  // moved by something else while the tween waits
    ticks(6);
    // Two ticks fall inside the delay, and the other six end it and run half the tween. From {50,
    // 10} to {100, 0} that is {75, 5}; a start taken at creation would give {50, 0}.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 75);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 5);
}

TEST_F(TweenWorld, GameTimeTweensStopAtTimeScaleZeroAndRealTimeOnesGoOn) {
    engine::GameObject& menu = world.createObject("Menu");
    tweens.scale(goat, {2, 2, 2}, 1.0f);
    tweens.scale(menu, {2, 2, 2}, 1.0f).realtime();
    // Zero stops game time but the frames go on, so only the real-time tween gains progress.
    world.time().timeScale = 0;

    ticks(4);
    EXPECT_EQ(goat.localScale().x, 1);
    EXPECT_FLOAT_EQ(menu.localScale().x, 1.5f);

    world.time().timeScale = 1;
    ticks(4);
    // The paused half second is not made up: the goat has had four moving frames and the menu
    // eight.
    EXPECT_FLOAT_EQ(goat.localScale().x, 1.5f);
    EXPECT_EQ(menu.localScale().x, 2);
}

TEST_F(TweenWorld, TheCompletionCallRunsOnceInTheFrameTheEndIsReachedAfterTheValueIsSet) {
    std::vector<std::pair<std::uint64_t, float>> calls;  // frame and scale seen by the call
    // OutBack goes above 2 before it ends, so seeing exactly 2 shows that the final value was
    // written before the call. Half a second is four frames, hence frame 4.
    tweens.scale(goat, {2, 2, 2}, 0.5f).ease(Ease::OutBack).onComplete([&] {
        calls.emplace_back(world.time().frameCount, goat.localScale().x);
    });

    ticks(3);
    EXPECT_TRUE(calls.empty());
    world.tick();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 4u);
    EXPECT_EQ(calls[0].second, 2);
    ticks(4);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TweenWorld, TheEndValueIsTheTargetExactlyNotABlendThatRoundsNearIt) {
    auto& rect = goat.add<engine::UiRect>();
    volatile float from = 0.13f, to = 2.22f;  // volatile: keep the blend in single precision
    volatile float blended = from + (to - from) * 1.0f;
    // Guards the test itself: if the blend happened to equal the target, the final check would
    // prove nothing.
    ASSERT_NE(blended, to) << "pick values whose blend does not land on `to`";
    rect.anchoredPosition = {from, 0};
    // A value the tween cannot produce, so a callback that did not run fails the check.
    float seen = -1;
    tweens.anchoredPosition(rect, {to, 0}, 0.25f).onComplete([&] {
        seen = rect.anchoredPosition.x;
    });
    ticks(2);
    EXPECT_EQ(seen, to);
}

TEST_F(TweenWorld, ACompletionCallCanStartTheNextTween) {
    tweens.scale(goat, {2, 2, 2}, 0.25f).onComplete([&] { tweens.scale(goat, {1, 1, 1}, 0.25f); });
    ticks(2);
    EXPECT_EQ(goat.localScale().x, 2);
    ticks(1);
    // The second tween was made in the frame that ended the first, and its first step comes one
    // frame later: an eighth of a quarter second is half, so 2 to 1 gives 1.5.
    EXPECT_FLOAT_EQ(goat.localScale().x, 1.5f);
    ticks(1);
    EXPECT_EQ(goat.localScale().x, 1);
}

TEST_F(TweenWorld, ATweenOnADestroyedObjectStopsQuietly) {
    auto& bar = goat.add<engine::Image>();
    bool completed = false;
    engine::TweenHandle scaling = tweens.scale(goat, {2, 2, 2}, 1.0f);
    // The image belongs to the goat, so destroying the goat has to end this tween as well as the
    // one on the object itself.
    tweens.fillAmount(bar, 0, 1.0f).onComplete([&] { completed = true; });
    ticks(2);

    world.destroy(goat);
    ticks(10);

    EXPECT_FALSE(completed);
    EXPECT_FALSE(scaling.alive());
    EXPECT_EQ(tweens.runningCount(), 0u);
    scaling.delay(1).ease(Ease::InQuad);  // a stale handle is harmless
}

TEST_F(TweenWorld, KillEndsTheTargetsTweensWithoutCompletion) {
    engine::GameObject& other = world.createObject("Other");
    bool completed = false;
    tweens.scale(goat, {2, 2, 2}, 0.5f).onComplete([&] { completed = true; });
    tweens.rotateZ(goat, 90, 0.5f);
    tweens.scale(other, {2, 2, 2}, 0.5f);
    ticks(2);

    tweens.kill(goat);
    EXPECT_FALSE(tweens.isTweening(goat));
    ticks(4);

    EXPECT_FALSE(completed);
    // Killing leaves the value where it was, halfway from 1 to 2, and neither jumps to the target
    // nor goes back.
    EXPECT_FLOAT_EQ(goat.localScale().x, 1.5f);
    EXPECT_EQ(other.localScale().x, 2);
}

TEST_F(TweenWorld, RotationsTurnTheLocalRotation) {
    engine::GameObject& wheel = world.createObject("Wheel");
    tweens.rotateZ(goat, 90, 1.0f);
    const engine::Quat target = engine::Quat::euler({0, 90, 0});
    tweens.rotate(wheel, target, 1.0f);

    ticks(4);
    EXPECT_NEAR(goat.localRotation().eulerDegrees().z, 45, 1e-3f);
    EXPECT_NEAR(wheel.localRotation().eulerDegrees().y, 45, 1e-3f);
    ticks(4);
    EXPECT_NEAR(goat.localRotation().eulerDegrees().z, 90, 1e-3f);
    // The end is compared with the unit-length form of the target, while the halfway angles need a
    // tolerance.
    EXPECT_EQ(wheel.localRotation(), target.normalized());
}

TEST_F(TweenWorld, ATweenStartedDuringAFrameBeginsMovingOnTheNext) {
    // Starts its tween once from inside a frame; `done` keeps later frames from starting another
    // and tells the test when it has happened.
    struct Starter : engine::Behaviour {
        MENAGERIE_BEHAVIOUR(Starter)
        bool done = false;
        void onFrame() override {
            if (done) return;
            done = true;
            world().service<engine::Tweens>()->scale(gameObject(), {2, 2, 2}, 1.0f);
        }
    };
    auto& starter = goat.add<Starter>();
    while (!starter.done)
        world.tick();  // the tween is made during this frame
    EXPECT_EQ(goat.localScale().x, 1);
    world.tick();
    // One frame of a one-second tween is 0.125 of the way from 1 to 2, which also shows that the
    // default ease is linear.
    EXPECT_FLOAT_EQ(goat.localScale().x, 1.125f);
}

}  // namespace
