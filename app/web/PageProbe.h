// What the browser tests may ask the running game, through functions the page exports:
// where a control or a playable card shows, what a label says, which scene is up.
#pragma once

namespace eng::sdl {
class DesktopApp;
}

void probeApp(eng::sdl::DesktopApp* app);
