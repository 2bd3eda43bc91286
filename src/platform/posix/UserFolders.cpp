// The XDG rules: $XDG_CONFIG_HOME or $XDG_DATA_HOME when absolute, else under $HOME, else
// under the password entry's home folder.
#include "platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace eng {

namespace {

std::optional<std::filesystem::path> xdgFolder(const char* variable, const char* underHome) {
    // A relative XDG_..._HOME is invalid and ignored, as the XDG rules ask.
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* entry = ::getpwuid(::getuid())) home = entry->pw_dir;
    }
    if (!home || !*home) return std::nullopt;
    return std::filesystem::path(home) / underHome;
}

}  // namespace

std::optional<std::filesystem::path> userConfigFolder() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::optional<std::filesystem::path> userDataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

}  // namespace eng
