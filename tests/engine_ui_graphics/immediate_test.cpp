/*
 * Checks that immediate-mode labels are rebuilt on each tick from callbacks registered per
 * behaviour. ScoreLine registers its drawing once, on creation, and the tests then change,
 * disable, destroy or replace it and read the list the next tick leaves.
 */
#include "fixture.h"

namespace {

// Shows a score line each frame while it is enabled.
struct ScoreLine : engine::Behaviour {
    MENAGERIE_BEHAVIOUR(ScoreLine)
    int score = 0;
    // Registers once, but the callback reads score each time it runs, so later changes appear
    // without registering again. It captures this, so the registration must not outlive the
    // behaviour.
    void onCreate() override {
        world().service<engine::ImmediateGui>()->add(*this, [this](engine::ImmediateGui& gui) {
            gui.label({10, 10, 200, 30}, "Score " + std::to_string(score), 20);
        });
    }
};

class ImmediateLabels : public uitest::UiWorld {};

TEST_F(ImmediateLabels, AreRedrawnEveryFrameFromTheBehavioursState) {
    auto& line = world.createObject("Hud").add<ScoreLine>();
    world.tick();
    ASSERT_EQ(gui.labels().size(), 1u);
    EXPECT_EQ(gui.labels()[0].text, "Score 0");
    EXPECT_EQ(gui.labels()[0].fontSize, 20);

    line.score = 7;
    world.tick();
    ASSERT_EQ(gui.labels().size(), 1u);  // last frame's list is gone
    EXPECT_EQ(gui.labels()[0].text, "Score 7");
}

TEST_F(ImmediateLabels, SkipDisabledBehavioursAndForgetDestroyedOnes) {
    auto& line = world.createObject("Hud").add<ScoreLine>();
    line.setEnabled(false);
    world.tick();
    EXPECT_TRUE(gui.labels().empty());

    // Disabling skipped the drawing but kept the registration, so enabling is enough to bring it
    // back.
    line.setEnabled(true);
    world.tick();
    EXPECT_EQ(gui.labels().size(), 1u);

    world.destroy(line.gameObject());
    world.tick();
    world.tick();
    EXPECT_TRUE(gui.labels().empty());
    // An empty label list could also mean a skipped callback; the count shows the registration
    // itself is gone.
    EXPECT_EQ(gui.registeredCount(), 0u);
}

TEST_F(ImmediateLabels, AddingAgainReplacesTheBehavioursDrawing) {
    auto& line = world.createObject("Hud").add<ScoreLine>();
    // Registrations are keyed by behaviour, so this takes the place of the one made in onCreate.
    gui.add(line, [](engine::ImmediateGui& g) { g.label({0, 0, 10, 10}, "replaced"); });
    world.tick();
    ASSERT_EQ(gui.labels().size(), 1u);
    EXPECT_EQ(gui.labels()[0].text, "replaced");
}

}  // namespace
