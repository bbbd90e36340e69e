// Where the demo puts its panel and label, shared with the test that inspects its screenshot.
#pragma once

#include "engine/base/math.h"
#include "player/text.h"

namespace player::demo {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

inline constexpr Rect kPanel{840, 80, 400, 420};
inline constexpr engine::Color kPanelColor{0.10f, 0.16f, 0.34f, 1.0f};
inline constexpr Rect kTitle{860, 100, 360, 60};
inline constexpr engine::Color kTitleColor{1.0f, 0.95f, 0.55f, 1.0f};
inline constexpr Rect kBody{860, 170, 360, 110};
inline constexpr Rect kFillBar{860, 300, 360, 28};
inline constexpr engine::Color kFillColor{0.30f, 0.85f, 0.35f, 1.0f};
inline constexpr float kFillAmount = 0.65f;
inline constexpr Rect kButton{900, 400, 280, 70};
inline constexpr engine::Color kButtonColor{0.95f, 0.55f, 0.15f, 1.0f};

}  // namespace player::demo
