// Whole texts as numbers: the same texts pass and fail in every build, whichever way the
// standard library reads them.
#include "engine/base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct NumberCase {
    std::string name;
    std::string text;
    bool reads;
    double value;
};

class WholeDouble : public testing::TestWithParam<NumberCase> {};

TEST_P(WholeDouble, ReadsOnlyAWholePlainNumber) {
    const NumberCase& c = GetParam();
    const auto read = engine::wholeNumber<double>(c.text);
    ASSERT_EQ(read.has_value(), c.reads) << '"' << c.text << '"';
    if (c.reads) {
        EXPECT_DOUBLE_EQ(*read, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeDouble,
    testing::Values(
        NumberCase{"Whole", "12", true, 12}, NumberCase{"Negative", "-2.5", true, -2.5},
        NumberCase{"Exponent", "1e3", true, 1000}, NumberCase{"LeadingPoint", ".5", true, 0.5},
        NumberCase{"Empty", "", false, 0}, NumberCase{"LeadingBlank", " 1", false, 0},
        NumberCase{"TrailingBlank", "1 ", false, 0}, NumberCase{"PlusSign", "+1", false, 0},
        NumberCase{"Hexadecimal", "0x10", false, 0}, NumberCase{"TrailingText", "1x", false, 0},
        NumberCase{"TwoPoints", "1.5.2", false, 0}),
    [](const testing::TestParamInfo<NumberCase>& each) { return each.param.name; });

TEST(WholeNumber, IntegersKeepTheirRange) {
    EXPECT_EQ(engine::wholeNumber<int>("-7"), -7);
    EXPECT_FALSE(engine::wholeNumber<int>("99999999999").has_value());
    EXPECT_FALSE(engine::wholeNumber<unsigned>("-1").has_value());
    EXPECT_FALSE(engine::wholeNumber<int>("1.5").has_value());
}

}  // namespace
