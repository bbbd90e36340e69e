// The user-interface module: UI rectangles and canvases, widgets, layout and taps, tweens and
// the immediate-mode label list, and the overlays a scene asks for (maps, its control help).
// Data and logic only: the desktop player draws what these expose; nothing here draws, plays
// sound or touches the window.
#pragma once

#include "engine/ui/immediate.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/layout.h"
#include "engine/ui/overlays.h"
#include "engine/ui/press_release.h"
#include "engine/ui/rect.h"
#include "engine/ui/thumbstick.h"
#include "engine/ui/tween.h"
#include "engine/ui/widgets.h"
