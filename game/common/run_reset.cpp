/*
 * Keeps one list of reset callbacks keyed by owner, filled by add() and run by runAll().
 */
#include "game/common/run_reset.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {
std::vector<std::pair<std::string, std::function<void()>>>& resets() {
    static std::vector<std::pair<std::string, std::function<void()>>> all;
    return all;
}
}  // namespace

void RunReset::add(const char* owner, std::function<void()> reset) {
    for (auto& [name, fn] : resets())
        if (name == owner) {
            // Replacing in place keeps the owner's original position in the run order.
            fn = std::move(reset);
            return;
        }
    resets().emplace_back(owner, std::move(reset));
}

// A reset must not add a new owner, since growing the vector would invalidate this loop.
void RunReset::runAll() {
    for (auto& entry : resets())
        entry.second();
}

}  // namespace game
