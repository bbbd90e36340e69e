// The desktop player's quit question: a back-key quit waits for an answer, any other quit the
// game asks for goes through, and the answer comes from keys or the two buttons.
#include <gtest/gtest.h>

#include "quit_prompt.h"

namespace {

constexpr int kW = 1280, kH = 720;

// Fills only keysDown, so the mouse part keeps its defaults and an answer can come from the keys
// alone. Several names land in the same frame.
player::InputFrame keys(std::initializer_list<const char*> down) {
    player::InputFrame frame;
    for (const char* k : down)
        frame.keysDown.emplace_back(k);
    return frame;
}

// Presses button 0 at the middle of the rectangle, cut to whole pixels: {10, 10, 4, 4} gives the
// point (12, 12).
player::InputFrame clickAt(const player::Rect& r) {
    player::InputFrame frame;
    frame.mouse.x = int(r.x + r.w / 2);
    frame.mouse.y = int(r.y + r.h / 2);
    frame.mouse.down[0] = true;
    return frame;
}

TEST(QuitPrompt, AQuitAskedForWithoutTheBackKeyGoesThroughAtOnce) {
    app::QuitPrompt prompt;
    EXPECT_TRUE(prompt.onGameQuit(false));
    EXPECT_FALSE(prompt.shown());
}

TEST(QuitPrompt, TheBackKeyAsksFirstAndOtherKeysLeaveTheQuestionUp) {
    app::QuitPrompt prompt;
    EXPECT_FALSE(prompt.onGameQuit(true));
    EXPECT_TRUE(prompt.shown());
    // Three unrelated keys in one frame and then a frame with no input both give None, and neither
    // may hide the question.
    EXPECT_EQ(prompt.handle(keys({"w", "space", "p"}), kW, kH), app::QuitPrompt::Answer::None);
    EXPECT_EQ(prompt.handle(player::InputFrame{}, kW, kH), app::QuitPrompt::Answer::None);
    EXPECT_TRUE(prompt.shown());
}

// The name becomes the suffix of the generated test, so it must be unique in the list and hold
// only letters, digits and underscores, as GoogleTest demands.
struct AnswerCase {
    const char* name;
    player::InputFrame input;
    app::QuitPrompt::Answer answer;
};

class QuitPromptAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(QuitPromptAnswers, AnswerTheQuestion) {
    app::QuitPrompt prompt;
    // The question has to be up before handle is called, so each case opens it on its own fresh
    // prompt.
    prompt.onGameQuit(true);
    // handle runs before shown is read, because the answer may change it: NKey gives Stay and a
    // hidden prompt, ClickBesideTheCard gives None and a visible one.
    EXPECT_EQ(prompt.handle(GetParam().input, kW, kH), GetParam().answer);
    // Only "No" takes the question away; a "Yes" leaves it up until the window closes.
    EXPECT_EQ(prompt.shown(), GetParam().answer != app::QuitPrompt::Answer::Stay);
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndButtons, QuitPromptAnswers,
    ::testing::Values(AnswerCase{"EscapeAgain", keys({"escape"}), app::QuitPrompt::Answer::Quit},
                      AnswerCase{"YKey", keys({"y"}), app::QuitPrompt::Answer::Quit},
                      AnswerCase{"ReturnKey", keys({"return"}), app::QuitPrompt::Answer::Quit},
                      AnswerCase{"NKey", keys({"n"}), app::QuitPrompt::Answer::Stay},
                      AnswerCase{"YesButton", clickAt(app::QuitPrompt::yesButton(kW, kH)),
                                 app::QuitPrompt::Answer::Quit},
                      AnswerCase{"NoButton", clickAt(app::QuitPrompt::noButton(kW, kH)),
                                 app::QuitPrompt::Answer::Stay},
                      AnswerCase{"ClickBesideTheCard", clickAt({10, 10, 4, 4}),
                                 app::QuitPrompt::Answer::None}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST(QuitPrompt, AfterNoTheNextBackKeyAsksAgain) {
    app::QuitPrompt prompt;
    prompt.onGameQuit(true);
    prompt.handle(keys({"n"}), kW, kH);
    EXPECT_FALSE(prompt.shown());
    EXPECT_FALSE(prompt.onGameQuit(true));
    EXPECT_TRUE(prompt.shown());
}

}  // namespace
