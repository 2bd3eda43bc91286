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

// A whole regular file's bytes, read-only. Where the system can, the file is mapped rather
// than copied: its pages are read as they are touched and shared with the file cache.
class MappedFile {
  public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    const unsigned char* data() const { return mData; }
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }

  private:
    friend struct MappedFileAccess;
    const unsigned char* mData = nullptr;
    std::size_t mSize = 0;
    bool mMapped = false;  // else the bytes are a copy in mCopy
    std::string mCopy;
};
struct MapResult {
    ReadStatus status = ReadStatus::Missing;
    MappedFile file;
    std::string error;  // as ReadResult's
};
// readRegularFile's checks and refusals, the bytes mapped.
MapResult mapRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace eng
