/*
 * Keeps the session's events in order in memory and, while a file is attached, queues each one as
 * a JSON line for the background writer. Lookups by name scan that list, so their cost grows with
 * the session. Disk trouble never removes an event; it is picked up after an append or flush() and
 * logged.
 */
#include "engine/analytics/event_log.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "json_lines_writer.h"

namespace engine {

namespace {
using nlohmann::json;
// Text from the game may not be valid UTF-8; it is written with replacements rather than lost.
std::string dumpLine(const json& line) {
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}
}  // namespace

EventLog::EventLog() = default;
EventLog::~EventLog() = default;

void EventLog::log(std::string name) {
    log(std::move(name), {});
}

void EventLog::log(std::string name, std::vector<EventParam> params) {
    LoggedEvent& event = events_.emplace_back();
    // Numbering follows the list's size after insertion, so events logged before a file was
    // attached still use up numbers: attach after three events and the file starts at seq 4.
    event.sequence = events_.size();
    event.realTime = realTime_;
    event.name = std::move(name);
    event.params = std::move(params);
    if (writer_) {
        writer_->append(toJsonLine(event));
        reportWriteFailure();
    }
}

std::size_t EventLog::count(std::string_view name) const {
    std::size_t n = 0;
    for (const auto& event : events_)
        n += event.name == name;
    return n;
}

// Searches from the newest event back. The pointer refers into events_, so a later log() may
// reallocate the list and leave it dangling.
const LoggedEvent* EventLog::last(std::string_view name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

Status EventLog::attachFile(const std::string& path) {
    auto writer = JsonLinesWriter::open(path);
    if (!writer) {
        logWarning("analytics: {}; events are kept in memory only", writer.message());
        return writer.status();
    }
    writer_ = std::move(*writer);  // any earlier file is drained and closed here
    return Status::success();
}

void EventLog::flush() {
    // Without a file there is nothing to wait for, and reportWriteFailure() needs a writer to ask.
    if (!writer_) return;
    writer_->flush();
    reportWriteFailure();
}

void EventLog::reportWriteFailure() {
    if (auto failure = writer_->takeFailure())
        logWarning("analytics: {}; events are still kept in memory", *failure);
}

std::string EventLog::toJsonLine(const LoggedEvent& event) {
    json params = json::array();
    for (const auto& param : event.params)
        std::visit(
            [&](const auto& value) {
                // The visit keeps the value's own type, so text becomes a JSON string and a double
                // a JSON number.
                params.push_back(json::array({param.name, value}));
            },
            param.value);
    return dumpLine(json{{"seq", event.sequence},
                         {"t", event.realTime},
                         {"event", event.name},
                         {"params", std::move(params)}});
}

}  // namespace engine
