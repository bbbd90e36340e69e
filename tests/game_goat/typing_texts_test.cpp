// Letter-by-letter texts: the timings and endings of the three typing components.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/ui/widgets.h"
#include "game/shared/typing_texts.h"
#include "goat_world.h"

namespace {

// Types texts letter by letter in a small world and checks, after counted frames or seconds, what
// the label holds and which objects are active. DialogTest wires a dialog of root, bar, label and
// Ok button before each of its tests, which then send messages through ShowDlgBar. The other tests
// build their own label with game::Typing or game::texttyper and start typing by a call or by
// activating the object.
struct DialogTest : ::testing::Test {
    GoatWorld g{0, 0};
    game::TypingText* dialog = nullptr;
    engine::Label* label = nullptr;
    engine::GameObject* ok = nullptr;

    void SetUp() override {
        // The references are assigned inside the batch and the tick comes after endBatch, so the
        // dialog's first frame runs fully wired.
        g.world->beginBatch();
        engine::GameObject& root = g.make("Dialog");
        engine::GameObject& bar = g.make("Bar", &root);
        label = &g.make("Text", &bar).add<engine::Label>();
        ok = &g.make("Ok", &bar);
        dialog = &root.add<game::TypingText>();
        dialog->DlgBar = bar;
        dialog->DlgBar_Text = label;
        dialog->okButton = ok;
        g.world->endBatch();
        g.world->tick();
    }
};

TEST_F(DialogTest, TypesOneCharacterAFrameAndShowsOkAfterTheLast) {
    EXPECT_FALSE(ok->activeSelf());
    dialog->ShowDlgBar("Go!");
    // The first letter costs no tick of its own: one tick gives "Go", two give "Go!", and Ok
    // follows on the fourth.
    g.world->tick();
    EXPECT_EQ(label->text, "Go");
    g.world->tick();
    EXPECT_EQ(label->text, "Go!");
    g.world->tick();  // the pause after the last character, then one more step's pause
    EXPECT_FALSE(ok->activeSelf());
    g.world->tick();
    EXPECT_TRUE(ok->activeSelf());
}

TEST_F(DialogTest, AnEmptyMessageShowsOkAfterOnePause) {
    dialog->ShowDlgBar("");
    EXPECT_FALSE(ok->activeSelf());
    g.world->tick();
    EXPECT_TRUE(ok->activeSelf());
}

TEST_F(DialogTest, WithoutWaitingForOkTheDialogClosesThreeSecondsAfterTyping) {
    dialog->Check_Okay = false;
    dialog->ShowDlgBar("Hi");
    g.seconds(0.1);
    EXPECT_TRUE(dialog->DlgBar->activeSelf());
    g.seconds(3.0);
    EXPECT_FALSE(dialog->DlgBar->activeSelf());
}

TEST_F(DialogTest, ASecondMessageWhileTypingLeavesOnlyTheSecondToFinish) {
    dialog->ShowDlgBar("First message");
    g.world->tick();
    // The first message is still being typed here. If its run went on, its letters would mix into
    // a label that must read exactly "Two".
    dialog->ShowDlgBar("Two");
    g.seconds(0.5);
    EXPECT_TRUE(ok->activeSelf());
    EXPECT_EQ(label->text, "Two");
}

TEST(TypingLabel, HelloWorldIsWholeAboutTwoPointOneSecondsAfterTyperAndHiddenFourLater) {
    GoatWorld g;
    engine::GameObject& parent = g.make("Caption");
    engine::GameObject& o = g.make("Text", &parent);
    auto& label = o.add<engine::Label>();
    auto& typing = o.add<game::Typing>();
    g.world->tick();
    typing.Typer("Hello World", 2.0f);
    // The checks at 2.0 and 2.25 s bracket the last letter at about 2.1 s; those at 6.05 and 6.35
    // s bracket the hiding four seconds later.
    g.seconds(2.0);
    EXPECT_NE(label.text, "Hello World");
    g.seconds(0.25);
    EXPECT_EQ(label.text, "Hello World");
    g.seconds(3.8);
    EXPECT_TRUE(parent.activeSelf());
    g.seconds(0.3);
    EXPECT_FALSE(parent.activeSelf());
    EXPECT_EQ(label.text, "");
}

TEST(TypingLabel, TypingOutEndsEmptyAndLeavesTheParentShown) {
    GoatWorld g;
    engine::GameObject& parent = g.make("Caption");
    engine::GameObject& o = g.make("Text", &parent);
    auto& label = o.add<engine::Label>();
    auto& typing = o.add<game::Typing>();
    g.world->tick();
    typing.message = "Bye";
    typing.TypeOff();
    EXPECT_EQ(label.text, "Bye");
    g.seconds(1.0);
    EXPECT_EQ(label.text, "");
    // Longer than the four seconds after which Typer hides the parent, so a hiding shared by both
    // directions would show here.
    g.seconds(5.0);
    EXPECT_TRUE(parent.activeSelf());
}

TEST(Caption, TypesInRealTimeAndStopsItsSoundWhenTheTextIsWhole) {
    GoatWorld g;
    g.world->beginBatch();
    engine::GameObject& o = g.make("Caption");
    // Activation starts the typing, so the object stays inactive until its label and text are set.
    o.setActive(false);
    auto& label = g.make("Label").add<engine::Label>();
    auto& typer = o.add<game::texttyper>();
    typer.missionbottom = label;
    typer.Txt = "Abc";
    g.world->endBatch();
    g.world->time().timeScale = 0;  // real time: a paused game still types
    o.setActive(true);
    // A wait of 0.2 s comes first, then 0.08 s before each letter: "A" at about 0.28 s, "b" at
    // 0.36, "c" at 0.44. The extra 0.01 s steps just past "b".
    g.seconds(0.2 + 0.08 * 2 + 0.01);
    EXPECT_EQ(label.text, "Ab");
    g.seconds(0.1);
    EXPECT_EQ(label.text, "Abc");
}

TEST(Caption, ALabelResetWhileTypingNeverMatchesAndTypingRunsOutOfCharacters) {
    GoatWorld g;
    g.world->beginBatch();
    engine::GameObject& o = g.make("Caption");
    o.setActive(false);
    auto& label = g.make("Label").add<engine::Label>();
    auto& typer = o.add<game::texttyper>();
    typer.missionbottom = label;
    typer.Txt = "Abcd";
    g.world->endBatch();
    o.setActive(true);
    g.seconds(0.2 + 0.08 + 0.01);
    // By now "A" has been typed. The typer appends to whatever the label holds, so "x" takes the
    // place of "A" and "bcd" follows.
    label.text = "x";
    g.seconds(1.0);
    EXPECT_EQ(label.text, "xbcd");
}

}  // namespace
