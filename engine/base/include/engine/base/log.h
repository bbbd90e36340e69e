// Debug log: levelled lines to standard error and, once a file is attached, to a log file.
// Lines are also kept in a bounded in-memory record so that scenarios and tests can look for
// them. Owns nothing else; knows nothing of scenes or objects.
#pragma once

#include <fmt/format.h>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

#include "engine/base/status.h"

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
  public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(LogLevel level, std::string_view text);
    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }

    // Lines below this level are not printed to standard error (they still reach the file).
    void setConsoleLevel(LogLevel level) { consoleLevel_ = level; }
    // Appends to this file from now on; a failure (said in the log too) if it cannot be opened.
    Status attachFile(const std::string& path);
    void flush();

    // The most recent lines, oldest first, for scenario expectations.
    const std::deque<std::string>& recent() const { return recent_; }
    bool contains(std::string_view fragment) const;
    void clearRecent() { recent_.clear(); }

  private:
    LogLevel consoleLevel_ = LogLevel::Info;
    std::FILE* file_ = nullptr;
    std::deque<std::string> recent_;
    static constexpr std::size_t kRecentLimit = 4096;
};

// The process's log. Engine modules write here; tests may read it.
Log& log();

template <class... Args>
void logInfo(fmt::format_string<Args...> fmt, Args&&... args) {
    log().info(fmt::format(fmt, std::forward<Args>(args)...));
}
template <class... Args>
void logWarning(fmt::format_string<Args...> fmt, Args&&... args) {
    log().warning(fmt::format(fmt, std::forward<Args>(args)...));
}
template <class... Args>
void logError(fmt::format_string<Args...> fmt, Args&&... args) {
    log().error(fmt::format(fmt, std::forward<Args>(args)...));
}
template <class... Args>
void logDebug(fmt::format_string<Args...> fmt, Args&&... args) {
    log().debug(fmt::format(fmt, std::forward<Args>(args)...));
}

}  // namespace engine
