#include "json_lines_writer.h"

#include <fmt/format.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace engine {

Result<std::unique_ptr<JsonLinesWriter>> JsonLinesWriter::open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file)
        return Status::failure(
            fmt::format("cannot open {} for appending: {}", path, std::strerror(errno)));
    return std::unique_ptr<JsonLinesWriter>(new JsonLinesWriter(file, path));
}

#ifdef ENGINE_LINES_WITHOUT_THREAD

JsonLinesWriter::JsonLinesWriter(std::FILE* file, std::string path)
    : file_(file), path_(std::move(path)) {}

JsonLinesWriter::~JsonLinesWriter() {
    std::fclose(file_);
}

void JsonLinesWriter::append(std::string line) {
    line.push_back('\n');
    write({std::move(line)});
}

void JsonLinesWriter::flush() {}

#else

JsonLinesWriter::JsonLinesWriter(std::FILE* file, std::string path)
    : file_(file), path_(std::move(path)), thread_([this] { run(); }) {}

JsonLinesWriter::~JsonLinesWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // The join must come before fclose(), since the thread may still be writing its last batch.
    thread_.join();
    std::fclose(file_);
}

void JsonLinesWriter::append(std::string line) {
    line.push_back('\n');
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(line));
    }
    wake_.notify_one();
}

void JsonLinesWriter::flush() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

#endif

std::optional<std::string> JsonLinesWriter::takeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

void JsonLinesWriter::write(const std::deque<std::string>& batch) {
    bool ok = true;
    for (const std::string& line : batch)
        ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && ok;
    ok = std::fflush(file_) == 0 && ok;
    if (ok) return;
    const int writeErrno = errno;
    std::lock_guard lock(mutex_);
    if (failed_) return;
    failed_ = true;
    failure_ = fmt::format("could not write to {}: {}", path_, std::strerror(writeErrno));
}

void JsonLinesWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and all written
        std::deque<std::string> batch;
        batch.swap(queue_);
        writing_ = true;
        lock.unlock();
        write(batch);
        lock.lock();
        writing_ = false;
        if (queue_.empty()) written_.notify_all();
    }
}

}  // namespace engine
