// Where per-user files go on this system (posix/ and windows/ hold the two answers).
#pragma once
#include <filesystem>
#include <optional>

namespace eng {

// The folder for a user's settings: on Linux and the BSDs an absolute $XDG_CONFIG_HOME, else
// ~/.config; on Windows %APPDATA%. (macOS would want ~/Library/Application Support.) Nothing
// when no home folder can be found.
std::optional<std::filesystem::path> userConfigFolder();
// The folder for a user's own data: $XDG_DATA_HOME when absolute, else ~/.local/share; on
// Windows %LOCALAPPDATA% (macOS: ~/Library/Application Support as well).
std::optional<std::filesystem::path> userDataFolder();

}  // namespace eng
