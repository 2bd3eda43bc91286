// When a window counts as tall (phone-like), the view the scenes then use, and the shape
// every scene is laid out for.
#pragma once

namespace tall_window {
// A window narrower than this (width over height) gets the tall arrangement of a scene: a
// view of kViewHeight world units (1.8 wide at 9:16), letterboxed when narrower than 9:16.
inline constexpr float kAspect = 0.8f;
inline constexpr float kViewHeight = 3.2f;
inline constexpr float kNarrowestAspect = 9.0f / 16.0f;
}  // namespace tall_window

// The arrangement a scene takes for a window: the 16:9 screen; for a wide window narrower
// than 16:9 a screen as wide as it and as tall as the window; or the tall one. Heights are
// in virtual pixels (720 across the 16:9 screen's height, 1/360 world unit each).
struct WindowShape {
    bool tall = false;
    float uiHeight = 720;
    float narrowestAspect = 16.0f / 9.0f;  // the view's: a narrower window is letterboxed
};

inline WindowShape windowShapeFor(float aspect) {
    constexpr float kWide = 16.0f / 9.0f;
    WindowShape shape;
    if (aspect < tall_window::kAspect) {
        shape.tall = true;
        shape.uiHeight = 720 * tall_window::kViewHeight / 2;
        shape.narrowestAspect = tall_window::kNarrowestAspect;
    } else if (aspect < kWide) {
        shape.uiHeight = 720 * kWide / aspect;
        shape.narrowestAspect = aspect;
    }
    return shape;
}
