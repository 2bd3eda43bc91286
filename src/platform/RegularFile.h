// Reading a whole file that the user named: only a regular file, only up to a limit, and
// never waiting on the other end of a pipe.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

enum class ReadStatus { Ok, Missing, Unreadable };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string content;
    std::string error;  // why it was not read: "no such file", "a FIFO, not a regular file"
};

// Reads the whole of `path` (following symbolic links). Anything that is not a regular file
// (a device, FIFO, socket or folder), or larger than `maxBytes`, is refused without a byte read
// from it and without blocking.
ReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace eng
