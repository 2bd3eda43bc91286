// Command-line options of the desktop game.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ai/Level.h"
#include "platform/sdl/WindowOptions.h"

namespace eng::desktop {

using sdl::RendererChoice;

struct DesktopOptions : sdl::WindowOptions {
    bool help = false;
    std::string prefsPath;    // "" = the default per-user file
    std::string historyPath;  // "" = the default per-user file, "none" = none, "-" = stdout
    bool autoplay = false;
    std::optional<ai::Level> level;  // the computer seats' level for this run
};

struct ParsedOptions {
    DesktopOptions options;
    std::string error;  // non-empty: tell the user and exit with status 2
};

ParsedOptions parseDesktopOptions(const std::vector<std::string>& args);
std::string desktopUsage(const std::string& program);

}  // namespace eng::desktop
