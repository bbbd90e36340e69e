// A service reaching another service is fine.
#include "game/ads/rewarded_video_adz.h"
