// Settings roam with the user's profile (%APPDATA%); the hand history stays on this machine
// (%LOCALAPPDATA%).
#include "platform/UserFolders.h"

#include <cstdlib>

namespace eng {

namespace {

std::optional<std::filesystem::path> folderIn(const char* variable) {
    const char* folder = std::getenv(variable);
    if (!folder || !*folder) return std::nullopt;
    return std::filesystem::path(folder);
}

}  // namespace

std::optional<std::filesystem::path> userConfigFolder() {
    return folderIn("APPDATA");
}

std::optional<std::filesystem::path> userDataFolder() {
    return folderIn("LOCALAPPDATA");
}

}  // namespace eng
