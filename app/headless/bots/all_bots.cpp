// The one list of bots the scenario's `bot` command knows, each mode adding its own.
#include "headless/bots/bots.h"

namespace app {

void addBots(BotRegistry& registry) {
    addGoatBots(registry);
    addRunnerBots(registry);
    addTigerBots(registry);
}

}  // namespace app
