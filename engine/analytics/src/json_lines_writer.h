// Appends text lines to one file from a background thread, so callers never wait on the disk.
// Lines are written in the order appended; a write failure is remembered (and reported once by
// the owner), never thrown.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/status.h"

namespace engine {

class JsonLinesWriter {
  public:
    // Opens the file for appending and starts the writer; a failure saying why if it cannot.
    static Result<std::unique_ptr<JsonLinesWriter>> open(const std::string& path);
    // Writes everything still queued, then stops.
    ~JsonLinesWriter();
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    // `line` without its newline.
    void append(std::string line);
    // Returns once every line appended so far has been written and flushed.
    void flush();
    // The first write failure, once; nothing if all went well or it was already taken.
    std::optional<std::string> takeFailure();

  private:
    JsonLinesWriter(std::FILE* file, std::string path);
    void run();

    std::FILE* file_;
    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;     // the writer: lines queued or stop asked
    std::condition_variable written_;  // flush(): the queue has gone out
    std::deque<std::string> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    std::optional<std::string> failure_;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace engine
