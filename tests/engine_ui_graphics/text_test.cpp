/*
 * Checks how text from content files becomes typed values: rich text into styled runs, alignment
 * and enum names into fields, and also how a slider clamps its value. The parsing tests call the
 * parser or codec directly and compare whole results, with no frames ticked. Refused values are
 * checked from two sides: the reader collects one error, and the field keeps what it held before.
 */
#include "fixture.h"

namespace {

using engine::TextRun;

TEST(LabelText, ASizeTagBecomesOneRunAtThatSizeAndTheTextIsKeptAsSet) {
    engine::World world;
    auto& label = world.createObject("Percent").add<engine::Label>();
    label.text = "<size=25>45%</size>";

    // A run is its text, size, bold flag and optional colour; empty braces in the last place mean
    // that no colour tag applied.
    EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"45%", 25, false, {}}}));
    EXPECT_EQ(label.plainText(), "45%");
    EXPECT_EQ(label.text, "<size=25>45%</size>");
}

// One input and the runs expected from it; `name` becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct RichCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};
// GoogleTest finds this by argument type and prints the case name on failure instead of the raw
// bytes.
void PrintTo(const RichCase& c, std::ostream* os) {
    *os << c.name;
}

class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, SplitsIntoStyledRuns) {
    // Text outside any tag gets the base style passed here, size 24 and not bold, which the
    // expected runs repeat.
    EXPECT_EQ(engine::parseRichText(GetParam().text, 24, false), GetParam().runs);
}

constexpr engine::Color kRed{1, 0, 0, 1};

// Tags nest: in the Nested case "b" keeps size 30 from the outer tag and adds bold, and "c" drops
// back to 24. A tag that cannot be understood stays in the text as written. In the mismatched case
// the size close does not end the bold, so its characters join the bold run.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichText,
    ::testing::Values(
        RichCase{"Plain", "Goat", {{"Goat", 24, false, {}}}}, RichCase{"Empty", "", {}},
        RichCase{"SizedMiddle",
                 "Level <size=40>3</size> done",
                 {{"Level ", 24, false, {}}, {"3", 40, false, {}}, {" done", 24, false, {}}}},
        RichCase{"Nested",
                 "<size=30>a<b>b</b></size>c",
                 {{"a", 30, false, {}}, {"b", 30, true, {}}, {"c", 24, false, {}}}},
        RichCase{"Colour", "<color=#ff0000>hot</color>", {{"hot", 24, false, kRed}}},
        RichCase{
            "BadSizeStaysLiteral", "<size=abc>x</size>", {{"<size=abc>x</size>", 24, false, {}}}},
        RichCase{"UnknownTagStaysLiteral", "<i>x</i>", {{"<i>x</i>", 24, false, {}}}},
        RichCase{"StrayAngleBrackets",
                 "1 < 2 <size=10>ok</size> > 0",
                 {{"1 < 2 ", 24, false, {}}, {"ok", 10, false, {}}, {" > 0", 24, false, {}}}},
        RichCase{"MismatchedCloseStaysLiteral", "<b>x</size>", {{"x</size>", 24, true, {}}}},
        RichCase{"UnclosedTagLastsToTheEnd", "<size=12>tail", {{"tail", 12, false, {}}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LabelAlignment, ReadsBothOrdersAndRejectsNonsenseWithAMessage) {
    struct Case {
        const char* text;
        engine::VerticalAlign v;
        engine::HorizontalAlign h;
    };
    // The two words may come in either order, and a lone "center" fits both axes, so it centres
    // both.
    for (const Case& c :
         {Case{"middle-center", engine::VerticalAlign::Middle, engine::HorizontalAlign::Center},
          Case{"top-left", engine::VerticalAlign::Top, engine::HorizontalAlign::Left},
          Case{"right-bottom", engine::VerticalAlign::Bottom, engine::HorizontalAlign::Right},
          Case{"center", engine::VerticalAlign::Middle, engine::HorizontalAlign::Center},
          Case{"center-left", engine::VerticalAlign::Middle, engine::HorizontalAlign::Left},
          Case{"bottom-center", engine::VerticalAlign::Bottom, engine::HorizontalAlign::Center}}) {
        engine::TextAlignment a;
        uitest::CollectingReader reader;
        ASSERT_TRUE(engine::FieldCodec<engine::TextAlignment>::read(a, c.text, reader)) << c.text;
        EXPECT_EQ(a.vertical, c.v) << c.text;
        EXPECT_EQ(a.horizontal, c.h) << c.text;
    }
    // These name the same axis twice, use an unknown word, are empty, or have a third word, even
    // one that only repeats.
    for (const char* bad :
         {"top-bottom", "sideways", "left-right", "", "middle-center-left", "top-center-center"}) {
        // Starts away from the default, which is middle-center, so a failed read that reset the
        // field would show.
        engine::TextAlignment a{engine::VerticalAlign::Top, engine::HorizontalAlign::Left};
        uitest::CollectingReader reader;
        EXPECT_FALSE(engine::FieldCodec<engine::TextAlignment>::read(a, bad, reader)) << bad;
        // Stops here on a wrong count, because the next line reads the first error.
        ASSERT_EQ(reader.errors.size(), 1u);
        EXPECT_NE(reader.errors[0].find("middle-center"), std::string::npos);
        EXPECT_EQ(a.vertical, engine::VerticalAlign::Top) << "a bad value leaves the field alone";
    }
    EXPECT_EQ(engine::FieldCodec<engine::TextAlignment>::write({}), "middle-center");
}

TEST(Widgets, EnumFieldsTravelAsNames) {
    uitest::CollectingReader reader;
    engine::FillMethod fill = engine::FillMethod::None;
    EXPECT_TRUE(engine::FieldCodec<engine::FillMethod>::read(fill, "radial", reader));
    EXPECT_EQ(fill, engine::FillMethod::Radial);
    EXPECT_EQ(engine::FieldCodec<engine::FillMethod>::write(fill), "radial");
    EXPECT_FALSE(engine::FieldCodec<engine::FillMethod>::read(fill, "spiral", reader));
    EXPECT_EQ(fill, engine::FillMethod::Radial);
    // A count of one also shows that the earlier successful read reported nothing.
    EXPECT_EQ(reader.errors.size(), 1u);
}

TEST(SliderValue, IsClampedToItsRangeAndReportsOnlyRealChanges) {
    engine::World world;
    auto& slider = world.createObject("Volume").add<engine::Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    int changes = 0;
    slider.onValueChanged.listeners.push_back([&] { ++changes; });

    slider.setValue(15);
    EXPECT_EQ(slider.value, 10);
    slider.setValue(12);  // still clamps to 10: no change
    slider.setValue(-3);
    EXPECT_EQ(slider.value, 0);
    // 15 clamps to 10 and counts, 12 clamps to the same 10 and does not, and -3 clamps to 0 and
    // counts, giving two.
    EXPECT_EQ(changes, 2);
}

}  // namespace
