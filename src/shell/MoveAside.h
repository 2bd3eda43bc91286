// Keeping a file that cannot be used: it is renamed, never deleted, so nothing is lost.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Renames `path` to "<path>.<tag>-<UTC time>" (with "-2", "-3", ... when that name is taken).
// The new name, or nothing with the reason in `error`.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path,
                                               const std::string& tag, std::string* error);
