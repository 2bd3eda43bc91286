// $TMPDIR and mkdtemp: a folder made with a name nobody else has, readable by this user only.
#include "platform/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace eng {

// Picks the base folder for temporary files and makes a fresh folder under a given base; both
// functions return nullopt on failure, with the reason in error if the caller passed one.
std::optional<std::filesystem::path> systemTemporaryFolder(std::string* error) {
    const char* variable = std::getenv("TMPDIR");
    // /tmp stands in only for an unset TMPDIR; one that is set but is no folder is an error.
    const std::filesystem::path base = variable ? variable : "/tmp";
    std::error_code ec;
    if (std::filesystem::is_directory(base, ec)) return base;
    if (error)
        *error = std::string(variable ? "TMPDIR" : "the temporary folder") + " \"" + base.string() +
                 "\" is not a folder" + (ec ? " (" + ec.message() + ")" : "");
    return std::nullopt;
}

std::optional<std::filesystem::path> makeUniqueFolder(const std::filesystem::path& base,
                                                      const std::string& stem, std::string* error) {
    std::string folder = (base / (stem + "XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so folder then holds the final name.
    if (!::mkdtemp(folder.data())) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    return std::filesystem::path(folder);
}

}  // namespace eng
