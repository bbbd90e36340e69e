// Reflected operations of any number of parameters: each value reaches its parameter, missing
// ones read as their type's default, and content may wire only operations of one at most.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// Finds operations of a behaviour by name and calls them with values of mixed types, then reads
// what arrived from the string each call leaves in seen. The three registered methods take none,
// four and one parameter. The first test checks the parameter kinds and calls through the
// operation table; the second reads event wiring from JSON, with Reader supplying the target and
// collecting the refusals.
class Scoreboard : public Behaviour {
  public:
    MENAGERIE_BEHAVIOUR(Scoreboard)
    std::string seen;
    static void describe(TypeBuilder<Scoreboard>& t) {
        t.operation("Reset", &Scoreboard::Reset);
        t.operation("Record", &Scoreboard::Record);
        t.operation("Name", &Scoreboard::Name);
    }
    void Reset() { seen = "reset"; }
    void Record(std::string mode, int level, float score, bool won) {
        // Joining all four values shows a swapped or missing one at once. std::to_string prints a
        // float with six decimals, so 1.5 reads "1.500000".
        seen = mode + "/" + std::to_string(level) + "/" + std::to_string(score) + "/" +
               (won ? "won" : "lost");
    }
    void Name(const std::string& name) { seen = name; }
};

// Reports what the codec refuses.
struct Reader : FieldReader {
    std::string errors;
    GameObject* target = nullptr;
    // Returns the same object for whatever JSON it is given, so the path "/Board" is not really
    // looked up here.
    GameObject* resolveObject(const Json&) override { return target; }
    void error(std::string message) override { errors += message + "\n"; }
};

}  // namespace

TEST(Operations, ListTheirParametersInOrderAndPassEveryValue) {
    const TypeInfo& type = TypeInfo::of<Scoreboard>();
    const OperationInfo* record = type.operation("Record");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->params,
              (std::vector{ArgKind::String, ArgKind::Int, ArgKind::Float, ArgKind::Bool}));
    EXPECT_EQ(record->arg, ArgKind::None) << "only a one-parameter operation has a wired argument";
    // Name takes a const reference and still counts as String, like the by-value mode of Record.
    EXPECT_EQ(type.operation("Name")->arg, ArgKind::String);
    EXPECT_TRUE(type.operation("Reset")->params.empty());

    World world;
    auto& board = world.createObject("Board").add<Scoreboard>();
    record->invokeWith(board, {std::string("Ramp"), 5, 1.5f, true});
    EXPECT_EQ(board.seen, "Ramp/5/1.500000/won");
    // The values a caller leaves out read as defaults, as a call later by name does.
    record->invokeWith(board, {std::string("Mission")});
    EXPECT_EQ(board.seen, "Mission/0/0.000000/lost");
    // invoke takes a single value, which goes to the first parameter; the other three fall back to
    // 0, 0 and false.
    record->invoke(board, std::string("Open"));
    EXPECT_EQ(board.seen, "Open/0/0.000000/lost");
}

TEST(Operations, AWiredCallMayNotNameAnOperationOfSeveralParameters) {
    World world;
    auto& board = world.createObject("Board");
    board.add<Scoreboard>();
    Reader reader;
    reader.target = &board;
    Event event;
    EXPECT_TRUE(FieldCodec<Event>::read(
        event, Json::parse(R"([{"target": "/Board", "call": "Name", "arg": "Goat"}])"), reader))
        << reader.errors;
    EXPECT_FALSE(FieldCodec<Event>::read(
        event, Json::parse(R"([{"target": "/Board", "call": "Record", "arg": "Ramp"}])"), reader));
    EXPECT_NE(reader.errors.find("Record takes 4 arguments; a wired call passes one at most"),
              std::string::npos)
        << reader.errors;
}
