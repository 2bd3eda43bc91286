// Command-line options of the desktop game.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ai/Level.h"
#include "cli/CommandLine.h"
#include "platform/sdl/WindowOptions.h"
#include "rules/TableRules.h"

namespace eng::desktop {

using sdl::RendererChoice;

struct DesktopOptions : sdl::WindowOptions {
    std::string prefsPath;       // "" = the default per-user file
    std::string adSettingsPath;  // "" = ads.conf beside the preference file, when there is one
    std::string historyPath;     // "" = the default per-user file, "none" = none, "-" = stdout
    bool autoplay = false;
    std::optional<ai::Level> level;          // the computer seats' level for this run
    std::optional<rules::TableRules> rules;  // the rules of this run's new matches
    bool verbose = false;                    // every log line on the terminal, not only the user's
};

struct ParsedOptions {
    DesktopOptions options;
    cli::ParseOutcome outcome;  // outcome.run: start the game with the options
};

ParsedOptions parseDesktopOptions(const std::vector<std::string>& args);

}  // namespace eng::desktop
