// Settings roam with the user's profile: %APPDATA%.
#include "platform/UserFolders.h"

#include <cstdlib>

namespace eng {

std::optional<std::filesystem::path> userConfigFolder() {
    const char* appData = std::getenv("APPDATA");
    if (!appData || !*appData) return std::nullopt;
    return std::filesystem::path(appData);
}

}  // namespace eng
