// When a window counts as tall (phone-like), and the view the scenes then use.
#pragma once

namespace tall_window {
// A window narrower than this (width over height) gets the tall arrangement of a scene: a
// view of kViewHeight world units (1.8 wide at 9:16), letterboxed when narrower than 9:16.
inline constexpr float kAspect = 0.8f;
inline constexpr float kViewHeight = 3.2f;
inline constexpr float kNarrowestAspect = 9.0f / 16.0f;
}  // namespace tall_window
