// Appends text lines to one file from a background thread, so callers never wait on the disk.
// Lines are written in the order appended; a write failure is remembered (and reported once by
// the owner), never thrown. Where there are no threads (the browser build) each line is written
// as it is appended, to the page's in-memory files.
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

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ENGINE_LINES_WITHOUT_THREAD 1
#endif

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
    // Writes the lines and remembers the first failure; called without the lock held.
    void write(const std::deque<std::string>& batch);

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
#ifndef ENGINE_LINES_WITHOUT_THREAD
    std::thread thread_;  // last: starts once everything above exists
#endif
};

}  // namespace engine
