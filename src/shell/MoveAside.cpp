// Keeping a file that cannot be used (see MoveAside.h).
#include "shell/MoveAside.h"

#include <ctime>
#include <system_error>

namespace fs = std::filesystem;

std::optional<fs::path> moveAside(const fs::path& path, const std::string& tag,
                                  std::string* error) {
    char stamp[32] = "unknown";
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (::gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string suffix = "." + tag + "-" + stamp;
    fs::path aside = path;
    aside += suffix;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = path;
        aside += suffix + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    if (ec) {
        if (error) *error = ec.message();
        return std::nullopt;
    }
    return aside;
}
