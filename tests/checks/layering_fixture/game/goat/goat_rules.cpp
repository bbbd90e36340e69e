// A mode reaching the layers below it, another mode and the app.
#include "game/ads/rewarded_video_adz.h"
#include "game/shared/scene_level.h"
#include "goat_rules.h"
#include "game/runner/runner_rules.h"
#include "headless/runner.h"
