// A file that lines are appended to (posix/ and windows/ open it each their way). Opening it
// never blocks and never writes to anything but a regular file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace eng {

class AppendFile {
  public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    enum class Opened {
        Yes,
        NotRegular,  // a folder, FIFO, device or socket is there: left as it is
        Failed,      // no such folder, no permission...
    };
    // Opens `path` for appending, made when missing; a symbolic link to a regular file is
    // followed. What is there is looked at before it is opened (opening a device can itself
    // do something) and again once it is open, without waiting on a FIFO's other end. `error`
    // says why when it is not opened.
    Opened open(const std::filesystem::path& path, std::string* error);
    bool isOpen() const;
    void close();

    // Bytes in the file, counted from its size when opened.
    std::uint64_t size() const { return mSize; }
    // Whether the file is empty or its last byte is a newline (a write cut short leaves it not).
    bool endsALine() const { return mEndsALine; }
    // Writes all of `bytes` at the end of the file; false (`error` says why) when not all of
    // them could be written.
    bool append(const std::string& bytes, std::string* error);

  private:
    std::intptr_t mHandle = -1;
    std::uint64_t mSize = 0;
    bool mEndsALine = true;
};

}  // namespace eng
