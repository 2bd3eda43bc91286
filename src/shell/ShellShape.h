// The shape the title and about screens are laid out for: the 16:9 screen, or a tall one for
// a phone-like window, so that neither sits in a small strip of a tall window.
#pragma once

namespace eng {
class World;
}

struct ShellShape {
    bool tall = false;
    float uiWidth = 1280;  // virtual pixels across the narrowest window of the shape
    float uiHeight = 720;  // virtual pixels of the screen's height
};

// Picks the shape for the window and sets the world's view to it (a tall window gets a view
// 3.2 units tall, letterboxed only when narrower than 9:16).
ShellShape pickShellShape(eng::World& world);
