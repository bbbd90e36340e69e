// Outcome of a player operation that may fail for expected reasons (no display, no audio
// device, unwritable file). Carries a one-line reason for the user; never throws.
#pragma once

#include <string>
#include <utility>

namespace player {

struct Status {
    bool ok = true;
    std::string message;

    static Status success() { return {}; }
    static Status failure(std::string reason) { return {false, std::move(reason)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace player
