// Whole-file writes that a crash or power cut cannot tear, and the reading of such a file.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

// Writes `content` to a new temporary file in the same folder, flushes it to the disk,
// renames it over `path` and flushes the folder: afterwards `path` holds either the old or the
// new content, whatever happens meanwhile. Creates the folder when it is missing.
bool writeFileAtomically(const std::filesystem::path& path, const std::string& content,
                         std::string* error = nullptr);

enum class ReadStatus { Ok, Missing, Unreadable };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string content;
    std::string error;  // why it could not be read
};
// Reads the whole file, refusing files larger than `maxBytes`.
ReadResult readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Temporary files that an interrupted write of `path` left behind are removed.
void removeLeftoverTemporaries(const std::filesystem::path& path);
