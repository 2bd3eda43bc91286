// Command-line options of the desktop game.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng::sdl {

enum class RendererChoice { Auto, Software, Accelerated };

struct DesktopOptions {
    bool help = false;
    bool fullscreen = false;
    double speed = 1.0;
    RendererChoice renderer = RendererChoice::Auto;
    std::string prefsPath;  // "" = the default per-user file
    bool autoplay = false;
    std::string screenshotPath;
    double screenshotAfter = 0;
    int width = 1280, height = 720;
    bool frameStats = false;  // log CPU time per frame at exit
};

struct ParsedOptions {
    DesktopOptions options;
    std::string error;  // non-empty: tell the user and exit with status 2
};

ParsedOptions parseDesktopOptions(const std::vector<std::string>& args);
std::string desktopUsage(const std::string& program);

}  // namespace eng::sdl
