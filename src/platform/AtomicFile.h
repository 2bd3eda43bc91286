// Whole-file writes that a crash or power cut cannot tear (posix/ and windows/ hold the two
// ways of doing it).
#pragma once
#include <filesystem>
#include <string>

// Writes `content` to a new temporary file in the same folder, flushes it to the disk,
// renames it over `path` and flushes the folder: afterwards `path` holds either the old or the
// new content, whatever happens meanwhile. Creates the folder when it is missing.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& content,
                         std::string* error = nullptr);

// Temporary files that an interrupted write of `path` left behind are removed; those of a
// process that is still running are its own and are left alone.
void removeLeftoverTemporaries(const std::filesystem::path& path);
