#include "engine/base/log.h"

namespace engine {

namespace {
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(LogLevel level, std::string_view text) {
    if (level >= consoleLevel_) {
        // A string_view need not end in a NUL, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    if (file_) {
        std::fprintf(file_, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                     text.data());
        // Flushed at once so that warnings and errors are not lost in the buffer if the process
        // dies.
        if (level >= LogLevel::Warning) std::fflush(file_);
    }
    recent_.emplace_back(text);
    if (recent_.size() > kRecentLimit) recent_.pop_front();
}

Status Log::attachFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) {
        const std::string problem = "cannot open the log file " + path;
        warning(problem + "; logging to standard error only");
        return Status::failure(problem);
    }
    return Status::success();
}

void Log::flush() {
    if (file_) std::fflush(file_);
}

bool Log::contains(std::string_view fragment) const {
    for (const auto& line : recent_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

Log& log() {
    static Log instance;
    return instance;
}

}  // namespace engine
