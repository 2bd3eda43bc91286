// Keeping a file that cannot be used (see MoveAside.h).
#include "shell/MoveAside.h"

#include <chrono>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

// Renames a file to a free name built from its tag and the current UTC time. Because a rename may
// replace an existing target, names are tried until one is unused.
std::optional<fs::path> moveAside(const fs::path& path, const std::string& tag,
                                  std::string* error) {
    using namespace std::chrono;
    const auto now = floor<seconds>(system_clock::now());
    const auto today = floor<days>(now);
    const year_month_day date{today};
    const hh_mm_ss time{now - today};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02uT%02d%02d%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    const std::string suffix = "." + tag + "-" + stamp;
    fs::path aside = path;
    aside += suffix;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as taken too. Each try
    // starts again from path, giving "-2", then "-3", not "-2-3".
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
