// Enums by name from one table: both ways, with or without case, and a field's one error that
// lists every name.
#include <gtest/gtest.h>

#include "engine/core/reflection.h"

using namespace engine;

namespace {

// Drives the table helpers directly, then through readEnumField with a reader that collects
// messages. The one table supplies the name of a value, the value of a name and the list printed
// in an error.
enum class Gait { Walk, Trot, Gallop };
constexpr EnumName<Gait> kGaits[] = {{Gait::Walk, "walk"}, {Gait::Trot, "trot"},
                                     {Gait::Gallop, "gallop"}};

struct Reader : FieldReader {
    std::string errors;
    GameObject* resolveObject(const Json&) override { return nullptr; }
    void error(std::string message) override { errors += message; }
};

}  // namespace

TEST(EnumNames, NamesAndValuesComeFromOneTable) {
    EXPECT_STREQ(enumName(kGaits, Gait::Trot), "trot");
    // No entry has the value 7, so the fallback passed as third argument comes back.
    EXPECT_STREQ(enumName(kGaits, static_cast<Gait>(7), "walk"), "walk");
    Gait g = Gait::Walk;
    EXPECT_TRUE(parseEnumName(kGaits, "gallop", g));
    EXPECT_EQ(g, Gait::Gallop);
    EXPECT_FALSE(parseEnumName(kGaits, "Trot", g));
    EXPECT_TRUE(parseEnumName(kGaits, "Trot", g, NameCase::Ignored));
    EXPECT_EQ(g, Gait::Trot);
    // Ignoring case still needs the whole name: "tro" is a prefix of "trot" and is refused.
    EXPECT_FALSE(parseEnumName(kGaits, "tro", g, NameCase::Ignored));
    EXPECT_EQ(enumNameList(kGaits), "walk, trot or gallop");
}

TEST(EnumNames, AFieldThatNamesNoValueIsRefusedWithEveryName) {
    Reader reader;
    Gait g = Gait::Walk;
    EXPECT_TRUE(readEnumField(kGaits, "a gait", g, Json("trot"), reader));
    EXPECT_EQ(g, Gait::Trot);
    EXPECT_FALSE(readEnumField(kGaits, "a gait", g, Json("canter"), reader));
    EXPECT_FALSE(readEnumField(kGaits, "a gait", g, Json(2), reader));
    EXPECT_EQ(g, Gait::Trot) << "a refused value leaves the field as it was";
    // Reader appends without a separator, so both messages run together. The refused string is
    // printed in quotes, the number bare.
    EXPECT_EQ(reader.errors,
              "expected a gait (walk, trot or gallop), found \"canter\""
              "expected a gait (walk, trot or gallop), found 2");
}
