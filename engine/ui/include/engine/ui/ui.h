// The user-interface module: UI rectangles and canvases, widgets, layout and taps, tweens and
// the immediate-mode label list. Data and logic only: the desktop player draws what these
// expose; nothing here draws, plays sound or touches the window.
#pragma once

#include "engine/ui/immediate.h"
#include "engine/ui/layout.h"
#include "engine/ui/press_release.h"
#include "engine/ui/rect.h"
#include "engine/ui/tween.h"
#include "engine/ui/widgets.h"
