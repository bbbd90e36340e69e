// Each mode's bots, added to the registry by all_bots.cpp.
#pragma once

#include "headless/bot.h"

namespace app {

void addGoatBots(BotRegistry& registry);
void addRunnerBots(BotRegistry& registry);
void addTigerBots(BotRegistry& registry);

}  // namespace app
