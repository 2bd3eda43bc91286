// How the desktop window and its loop run: size, renderer, speed, screenshot, frame statistics.
#pragma once
#include <string>

namespace eng::sdl {

enum class RendererChoice { Auto, Software, Accelerated };

struct WindowOptions {
    bool fullscreen = false;
    double speed = 1.0;
    RendererChoice renderer = RendererChoice::Auto;
    std::string screenshotPath;
    double screenshotAfter = 0;
    int width = 1280, height = 720;
    bool frameStats = false;  // log CPU time per frame at exit
};

}  // namespace eng::sdl
