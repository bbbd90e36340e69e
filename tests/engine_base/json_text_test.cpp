// The strict JSON reader: every fault of a damaged or hostile file becomes one short message
// with its line, and no text, however deep or long, costs the stack.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/json_text.h"

using namespace engine;

namespace {

// A text the reader must refuse, together with the part of the message that shows the right fault
// was found.
struct Bad {
    std::string text;
    std::string named;  // the message must contain this
};

// Gives lists inside one another: nested(3) is "[[[]]]", three levels deep with nothing in the
// innermost.
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

TEST(JsonText, EveryFaultIsOneShortMessageWithItsPlace) {
    const Bad cases[] = {
        {"{\n  \"comment\": 1e400\n}", "line 2, column"},
        {"{\"a\": -1e400}", "number overflow"},
        {"{\"a\": 1,, }", "malformed JSON, line 1, column"},
        {std::string("{}\0garbage", 10), "line 1, column 3: a NUL byte"},
        {"{}\n garbage", "line 2, column 2"},
        {"{\"a\": 1, \"a\": 2}", "the key \"a\" appears twice"},
        {"[" + nested(2000) + "]", "nest deeper than 1024 levels"},
        {"{\"x\":\n" + nested(200000) + "}", "line 2, column 1024"},
        {"\"" + std::string(100000, 'q'), "(100001 characters)"},
        {"\"\xff\"", "malformed JSON"},
        {"", "malformed JSON"},
    };
    for (const Bad& c : cases) {
        Result<Json> out = parseJsonText(c.text);
        EXPECT_FALSE(out) << c.named;
        const std::string& error = out.message();
        EXPECT_NE(error.find(c.named), std::string::npos) << "wanted: " << c.named << "\n" << error;
        // Holds even for the texts of hundreds of thousands of characters, so a message may quote
        // only a small piece of its input.
        EXPECT_LT(error.size(), 300u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(JsonText, LimitsAndCommentsAreTheCallersToChoose) {
    JsonReadOptions options;
    // Three levels are still allowed and the fourth is refused, so the limit itself is a legal
    // depth.
    options.maxDepth = 3;
    EXPECT_TRUE(parseJsonText("[[[1]]]", options)) << parseJsonText("[[[1]]]", options).message();
    EXPECT_FALSE(parseJsonText("[[[[1]]]]", options));
    // The text is 6 bytes long and only one level deep, so the size alone is what gets it refused.
    options.maxBytes = 4;
    Result<Json> tooLong = parseJsonText("[1, 2]", options);
    EXPECT_FALSE(tooLong);
    EXPECT_NE(tooLong.message().find("6 bytes, more than the limit of 4"), std::string::npos)
        << tooLong.message();
    EXPECT_FALSE(parseJsonText("{} // note"));
    // Fresh options are needed here, as the earlier ones still carry the limit of 4 bytes.
    JsonReadOptions comments;
    comments.allowComments = true;
    Result<Json> out = parseJsonText("{\"a\": /* one */ 1} // note", comments);
    ASSERT_TRUE(out) << out.message();
    EXPECT_EQ((*out)["a"], 1);
}

TEST(JsonText, DepthIsMeasuredWithoutRecursionAndQuotesStayShort) {
    Result<Json> read = parseJsonText(nested(1000));
    ASSERT_TRUE(read) << read.message();
    const Json& deep = *read;
    EXPECT_EQ(jsonDepth(deep), 1000);
    EXPECT_EQ(jsonDepth(Json(3)), 0);
    EXPECT_EQ(jsonDepth(Json::parse(R"({"a": [1, {"b": []}]})")), 4);
    EXPECT_EQ(quoteJson(deep), "a value nested 1000 levels deep");

    EXPECT_EQ(clipForMessage("short"), "short");
    std::string clipped = clipForMessage(std::string(100141, 'z'));
    EXPECT_EQ(clipped, std::string(80, 'z') + "… (100141 characters)");
    // A cut never splits a character, and counts characters, not bytes.
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += "é";
    std::string cut = clipForMessage(accents);
    Json asText;
    EXPECT_NO_THROW(asText = Json(cut).dump());
    EXPECT_EQ(cut, accents.substr(0, 160) + "… (100 characters)");
}

// Whatever a quoted input holds, the message around it stays one line of bounded length.
TEST(JsonText, QuotedInputIsEscapedAndCutToEightyCharacters) {
    const auto repeat = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += piece;
        return out;
    };
    const std::string tail = "… (100000 characters)";
    struct Case {
        std::string text, quoted;
    };
    for (const Case& c : {
             Case{"two\nlines", "two\\nlines"},
             Case{"tab\tcr\rbell\x07" "del\x7f", "tab\\tcr\\rbell\\x07del\\x7f"},
             Case{std::string(100000, '\n'), repeat("\\n", 40) + tail},
             // An escape is never cut in half: 79 characters and a 2-character escape make 81.
             Case{std::string(79, 'a') + '\n' + std::string(99920, 'a'),
                  std::string(79, 'a') + tail},
         })
        EXPECT_EQ(clipForMessage(c.text), c.quoted);

    // The reader's own refusal of a key written twice quotes the key the same way.
    Result<Json> twice = parseJsonText(R"({"a\n": 1, "a\n": 2})");
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.message().find('\n'), std::string::npos) << twice.message();
    EXPECT_NE(twice.message().find(R"("a\n")"), std::string::npos) << twice.message();
    const std::string key(100000, 'k');
    Result<Json> longKey = parseJsonText("{\"" + key + "\": 1, \"" + key + "\": 2}");
    ASSERT_FALSE(longKey);
    EXPECT_LT(longKey.message().size(), 200u);
}

TEST(JsonText, AFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
    std::string path = testing::TempDir() + "json_text_big.json";
    // The stream is a temporary that closes at the end of the statement, so all 2002 bytes are on
    // disk before the file is read.
    std::ofstream(path) << std::string(2000, ' ') << "{}";
    Result<std::string> refused = readTextFile(path, 1000);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.message().find("2002 bytes, more than the limit of 1000"), std::string::npos)
        << refused.message();
    Result<std::string> text = readTextFile(path);
    ASSERT_TRUE(text) << text.message();
    EXPECT_EQ(text->size(), 2002u);
    Result<std::string> missing = readTextFile(path + ".missing");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message().find("could not open"), std::string::npos);
    std::remove(path.c_str());
}
