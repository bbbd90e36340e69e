/*
 * Turns scenario text into numbered lines of words. loadScript() reads the file under a size limit
 * and passes the text to parseScript(), which calls splitWords() on each line. The first bad line
 * fails the whole script, so nothing runs from a half-read one. Lines left without words are
 * dropped, so every line of a parsed script has a first word to serve as the command name.
 */
#include "headless/script.h"

#include <sstream>

#include "engine/base/json_text.h"

namespace app {

// Set `line.number` before the call, as the error message uses it.
engine::Status splitWords(const std::string& text, ScriptLine& line) {
    line.words.clear();
    line.quoted.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        // A carriage return counts as a blank, so files with Windows line ends split the same way.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // "# ..." is a comment; "#name" (no blank after the mark) names an object.
        if (c == '#' && (line.words.empty() || i + 1 >= text.size() || text[i + 1] == ' ' ||
                         text[i + 1] == '\t'))
            break;
        std::string word;
        // A quote opens a quoted word only at the start of a word. "" gives an empty word, and the
        // closing quote ends the word even when no blank follows.
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char d = text[i++];
                // The character after a backslash is taken as it stands, so \n gives a plain n.
                if (d == '\\' && i < text.size()) {
                    word += text[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed)
                return engine::Status::failure("line " + std::to_string(line.number) +
                                               ": unclosed quote");
            line.words.push_back(word);
            line.quoted.push_back(true);
            continue;
        }
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
            word += text[i++];
        line.words.push_back(word);
        line.quoted.push_back(false);
    }
    return engine::Status::success();
}

engine::Result<Script> parseScript(const std::string& text) {
    Script out;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before empty and comment lines are dropped, so messages give the line's place in
        // the file.
        ++number;
        ScriptLine line;
        line.number = number;
        line.text = raw;
        if (engine::Status s = splitWords(raw, line); !s) return s;
        if (!line.words.empty()) out.lines.push_back(std::move(line));
    }
    return out;
}

engine::Result<Script> loadScript(const std::filesystem::path& file) {
    engine::Result<std::string> text = engine::readTextFile(file, kMaxScriptBytes);
    if (!text) return engine::Status::failure("cannot read the scenario file: " + text.message());
    engine::Result<Script> script = parseScript(*text);
    if (!script) return engine::Status::failure(file.string() + ": " + script.message());
    return script;
}

}  // namespace app
