#include "engine/base/json_text.h"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <vector>

namespace engine {

namespace {

using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the value as the library's own DOM reader does, counting nesting as it goes and
// stopping the parse at the first level too deep, before anything deep is built. It also
// remembers where a fault was found, which the library's exceptions do not always carry.
class LimitedReader {
  public:
    LimitedReader(Json& out, int maxDepth) : dom_(out, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(Json::string_t& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) {
        if (!deeper()) return false;
        keys_.emplace_back();
        return dom_.start_object(n);
    }
    bool key(Json::string_t& k) {
        if (!keys_.back().insert(k).second) {
            fault_ = "the key \"" + clipForMessage(k) + "\" appears twice in one object";
            return false;
        }
        return dom_.key(k);
    }
    bool end_object() {
        --depth_;
        keys_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        if (!deeper()) return false;
        keys_.emplace_back();
        return dom_.start_array(n);
    }
    bool end_array() {
        --depth_;
        keys_.pop_back();
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& ex) {
        position_ = position;
        fault_ = ex.what();
        syntax_ = ex.id >= 100 && ex.id < 200;  // the library's parse_error ids
        return false;
    }

    const std::string& fault() const { return fault_; }
    bool tooDeep() const { return tooDeep_; }
    bool syntax() const { return syntax_; }
    std::size_t position() const { return position_; }

  private:
    bool deeper() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep_ = true;
        fault_ = fmt::format("arrays and objects nest deeper than {} levels", maxDepth_);
        return false;
    }

    Dom dom_;
    int maxDepth_;
    int depth_ = 0;
    std::vector<std::set<std::string>> keys_;  // per open object (arrays hold an empty set)
    std::string fault_;
    bool tooDeep_ = false;
    bool syntax_ = false;
    std::size_t position_ = std::string::npos;  // where the lexer stood, when it reported
};

// The library's messages start "[json.exception.parse_error.101] parse error at line 1,
// column 5: " and end with the token it last read, which may be a whole long string.
std::string tidyLibraryMessage(std::string message) {
    if (message.rfind("[json.exception.", 0) == 0)
        if (auto close = message.find("] "); close != std::string::npos)
            message.erase(0, close + 2);
    if (message.rfind("parse error", 0) == 0)
        if (auto colon = message.find(": "); colon != std::string::npos)
            message.erase(0, colon + 2);
    if (auto last = message.find("last read: '"); last != std::string::npos) {
        std::string token = message.substr(last + 12);
        std::string rest;
        if (auto close = token.rfind('\''); close != std::string::npos) {
            rest = token.substr(close + 1);  // "; expected end of input"
            token.erase(close);
        }
        message = message.substr(0, last) + "last read: '" + clipForMessage(token) + "'" + rest;
    }
    return message;
}

std::string lineAndColumn(std::string_view text, std::size_t position) {
    if (position > text.size()) position = text.size();
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < position; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// Where nesting first goes past `maxDepth`, found by a plain scan (strings skipped), since the
// reader that stopped there is not told the position.
std::size_t positionBeyondDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

}  // namespace

Result<Json> parseJsonText(std::string_view text, const JsonReadOptions& options) {
    if (text.size() > options.maxBytes)
        return Status::failure(
            fmt::format("{} bytes, more than the limit of {}", text.size(), options.maxBytes));
    // The library takes a NUL byte for the end of the text and would ignore what follows it.
    if (auto nul = text.find('\0'); nul != std::string_view::npos)
        return Status::failure(lineAndColumn(text, nul) + ": a NUL byte (JSON text holds none)");
    Json parsed;
    LimitedReader reader(parsed, options.maxDepth);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &reader, Json::input_format_t::json, true,
                             options.allowComments);
    } catch (const std::exception& e) {
        // The reader reports instead of throwing; this is the safety net for the rest (memory).
        return Status::failure(std::string("unreadable JSON: ") + tidyLibraryMessage(e.what()));
    }
    if (!ok) {
        std::string where;
        // A parse error carries the lexer's position; a limit or a twice-written key stops the
        // parse where the lexer stands too, but only the library's own errors say so.
        std::size_t at = reader.position();
        if (at != std::string::npos && at > 0) --at;  // the lexer stands past the bad character
        if (at == std::string::npos && reader.tooDeep())
            at = positionBeyondDepth(text, options.maxDepth);
        if (at != std::string::npos) where = lineAndColumn(text, at) + ": ";
        std::string fault = reader.fault().empty() ? "malformed JSON" : reader.fault();
        return Status::failure((reader.syntax() ? "malformed JSON, " : "") + where +
                               tidyLibraryMessage(fault));
    }
    return parsed;
}

Result<std::string> readTextFile(const std::filesystem::path& file, std::size_t maxBytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return Status::failure("could not open " + clipForMessage(file.string()) +
                               ": it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Status::failure("could not open " + clipForMessage(file.string()));
    auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > maxBytes)
        return Status::failure(fmt::format("{}: {} bytes, more than the limit of {}",
                                           clipForMessage(file.string()), size, maxBytes));
    std::string out;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        out.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (out.size() > maxBytes) {  // grew while we read it, or a special file
            return Status::failure(fmt::format("{}: more than the limit of {} bytes",
                                               clipForMessage(file.string()), maxBytes));
        }
    }
    if (in.bad()) return Status::failure("could not read " + file.string());
    return out;
}

int jsonDepth(const Json& value) {
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> stack{{&value, 0}};
    while (!stack.empty()) {
        auto [v, depth] = stack.back();
        stack.pop_back();
        if (!v->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        for (const Json& item : *v)
            if (item.is_structured()) stack.push_back({&item, depth + 1});
    }
    return deepest;
}

namespace {

// How a byte of quoted input is written in a message: control characters as escapes, so the
// message stays on one line; anything else as it is.
void appendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (c < 0x20 || c == 0x7f)
        out += fmt::format("\\x{:02x}", c);
    else
        out += static_cast<char>(c);
}

bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string clipForMessage(std::string_view text, std::size_t keep) {
    // Characters of the message, an escape counting as its written length; a UTF-8 sequence is
    // never split.
    std::string out;
    std::size_t written = 0, at = 0;
    while (at < text.size()) {
        std::size_t next = at + 1;
        while (next < text.size() && continuesCharacter(text[next]))
            ++next;
        std::string piece;
        if (next - at == 1)
            appendEscaped(piece, static_cast<unsigned char>(text[at]));
        else
            piece.assign(text.substr(at, next - at));
        const std::size_t width = next - at == 1 ? piece.size() : 1;
        if (written + width > keep) break;
        out += piece;
        written += width;
        at = next;
    }
    if (at == text.size()) return out;
    std::size_t characters = 0;
    for (char c : text)
        if (!continuesCharacter(c)) ++characters;
    return fmt::format("{}… ({} characters)", out, characters);
}

std::string quoteJson(const Json& value) {
    // Deeper than any value a message should print; dumping it would also recurse that deep.
    constexpr int kQuotableDepth = 64;
    if (int depth = jsonDepth(value); depth > kQuotableDepth)
        return fmt::format("a value nested {} levels deep", depth);
    return clipForMessage(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace engine
