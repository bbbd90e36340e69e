// The app reaches the game through its top and the layers below the modes, never a mode.
#include "game/register.h"
#include "game/ads/rewarded_video_adz.h"
#include "game/goat/goat_rules.h"
#include "headless/runner.h"
