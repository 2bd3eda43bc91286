// A new, empty folder of this process's own in the system's temporary folder (posix/ and
// windows/ make it each their way).
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// "<temp>/<prefix>XXXXXX" with a fresh suffix; nothing (and `error` says why) on failure.
std::optional<std::filesystem::path> makeTemporaryFolder(const std::string& prefix,
                                                         std::string* error);

}  // namespace eng
