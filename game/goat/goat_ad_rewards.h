// The goat game's rewarded-video reward types, registered with the ad layer's dispatcher.
#pragma once

namespace game {
void registerGoatRewards();
}
