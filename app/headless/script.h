// Scenario scripts: one command a line, words split on blanks, "quoted text" kept whole (with
// \" and \\ inside); a # at the start of a line, or followed by a blank, starts a comment
// (#name with no blank is a target). See docs/scenarios.md for the commands.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/status.h"

namespace app {

struct ScriptLine {
    int number = 0;
    std::string text;
    std::vector<std::string> words;
    std::vector<bool> quoted;  // per word: was it written in quotes
};

struct Script {
    std::vector<ScriptLine> lines;
};

// A script larger than this is refused before it is read.
inline constexpr std::size_t kMaxScriptBytes = 4u * 1024u * 1024u;

// A failure with a message naming the line on an unclosed quote or an unreadable file.
engine::Result<Script> parseScript(const std::string& text);
engine::Result<Script> loadScript(const std::filesystem::path& file);
// Fills `line.words` and `line.quoted` from `text`.
engine::Status splitWords(const std::string& text, ScriptLine& line);

}  // namespace app
