// mkdtemp: made with a name nobody else has, readable by this user only.
#include "platform/TemporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

namespace eng {

std::optional<std::filesystem::path> makeTemporaryFolder(const std::string& prefix,
                                                         std::string* error) {
    std::string folder = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(folder.data())) {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    }
    return std::filesystem::path(folder);
}

}  // namespace eng
