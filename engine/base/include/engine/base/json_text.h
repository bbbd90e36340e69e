// Reading JSON text that may be bad: a damaged download, a half-written file, a modder's edit.
// One parse, exactly one value with nothing after it, bounded size and nesting, and every
// problem turned into one message ("line 3, column 14: ...") instead of an exception. Also the
// helpers that keep a quoted bad value in a message short.
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/base/status.h"

namespace engine {

using Json = nlohmann::json;

// Far above anything real content holds; they keep a bad file from costing the stack or the
// memory of the machine. Content adds its own, tighter limits (docs/content.md).
inline constexpr std::size_t kJsonMaxBytes = 16u * 1024u * 1024u;
inline constexpr int kJsonMaxDepth = 1024;

struct JsonReadOptions {
    std::size_t maxBytes = kJsonMaxBytes;
    int maxDepth = kJsonMaxDepth;  // arrays and objects inside each other
    bool allowComments = false;    // /* */ and // comments, as content files may carry
};

// Parses `text`. A failure with one message (naming line and column where the text
// shows them) on malformed text, a number a double cannot hold, a NUL byte, bytes after the
// value, a key written twice in one object, or text beyond the limits.
Result<Json> parseJsonText(std::string_view text, const JsonReadOptions& options = {});

// Reads a whole file, refusing one larger than `maxBytes` before reading it.
Result<std::string> readTextFile(const std::filesystem::path& file,
                                 std::size_t maxBytes = kJsonMaxBytes);

// How deeply arrays and objects nest in `value`: 0 for a number, 1 for [1, 2], 2 for [[1]].
// Walks without recursion, so any value can be measured.
int jsonDepth(const Json& value);

// The one way a message quotes input (a bad value, a key, a name, a path): control characters
// escaped ("\n", "\x07") so the message stays one line, and at most `keep` characters of it,
// then its length ("aaaa… (100141 characters)").
std::string clipForMessage(std::string_view text, std::size_t keep = 80);
std::string quoteJson(const Json& value);

}  // namespace engine
