// Log lines written while a test runs: the process's log keeps its recent lines, and a capture
// starts from none so an earlier test's lines cannot make a check pass.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace menagerie::testing {

// How many of the log's recent lines hold the fragment.
inline int logLinesWith(std::string_view fragment) {
    const auto& lines = engine::log().recent();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

class LogCapture {
  public:
    LogCapture() { engine::log().clearRecent(); }

    // Starts over from no lines.
    void clear() { engine::log().clearRecent(); }
    int count(std::string_view fragment) const { return logLinesWith(fragment); }
    bool contains(std::string_view fragment) const { return count(fragment) > 0; }
    std::vector<std::string> lines() const {
        return {engine::log().recent().begin(), engine::log().recent().end()};
    }
};

}  // namespace menagerie::testing
