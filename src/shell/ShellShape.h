// The shape the title, about and statistics screens are laid out for: the 16:9 screen, a
// taller one as wide as it for a wide window narrower than 16:9 (4:3, 5:4, 3:2), or a tall one
// for a phone-like window, so that none of them sits in a small strip of the window.
#pragma once

namespace eng {
class World;
}

struct ShellShape {
    bool tall = false;
    float uiWidth = 1280;  // virtual pixels across the narrowest window of the shape
    float uiHeight = 720;  // virtual pixels of the screen's height
    // The pieces along the top edge of the 16:9 screen move up by `lift` virtual pixels on a
    // taller wide window, those along the bottom edge down by bottomLift().
    float lift = 0;
    float narrowestAspect = 16.0f / 9.0f;  // the view's: a narrower window is letterboxed

    // The banner strip grows with the window (60 of its 720 pixels): the pieces above it move
    // down by a little less than the bottom edge does.
    float bottomLift() const { return lift * (1 - 2 * 60.0f / 720); }
    float viewHeight() const { return uiHeight * 2 / 720; }
    bool operator==(const ShellShape&) const = default;
};

// The shape for the window as it is now: tall by the same measure as the table, and a wide
// window narrower than 16:9 is filled, not banded.
ShellShape shellShapeFor(const eng::World& world);
// Picks the shape for the window and sets the world's view to it.
ShellShape pickShellShape(eng::World& world);
