// Where per-user files go on this system (posix/ and windows/ hold the two answers).
#pragma once
#include <filesystem>
#include <optional>

namespace eng {

// The folder for a user's settings: on Linux and the BSDs an absolute $XDG_CONFIG_HOME, else
// ~/.config; on Windows %APPDATA%. (macOS would want ~/Library/Application Support.) Nothing
// when no home folder can be found.
std::optional<std::filesystem::path> userConfigFolder();

}  // namespace eng
