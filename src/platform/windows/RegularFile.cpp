// Reading a whole file that the user named, with the standard library: Windows has no FIFOs
// or devices in the file system that an open could block on, only folders and files.
#include "platform/RegularFile.h"

#include <fstream>
#include <system_error>

namespace eng {

namespace {

ReadResult refuse(std::string why) {
    ReadResult result;
    result.status = ReadStatus::Unreadable;
    result.error = std::move(why);
    return result;
}

}  // namespace

ReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        ReadResult result;
        result.error = "no such file";
        return result;
    }
    if (ec) return refuse(ec.message());
    if (!fs::is_regular_file(status))
        return refuse(fs::is_directory(status) ? "a folder, not a regular file"
                                               : "something else, not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (fs::file_size(path, ec) > maxBytes) return refuse(tooLarge);
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse("cannot be opened");
    ReadResult result;
    result.status = ReadStatus::Ok;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        // The file may grow while it is read.
        if (result.content.size() + std::size_t(in.gcount()) > maxBytes) return refuse(tooLarge);
        result.content.append(buffer, std::size_t(in.gcount()));
    }
    if (in.bad()) return refuse("read error");
    return result;
}

// The bytes are read into memory: a mapped file could not be replaced while the game runs.
struct MappedFileAccess {
    static MapResult map(const std::filesystem::path& path, std::size_t maxBytes) {
        ReadResult read = readRegularFile(path, maxBytes);
        MapResult result;
        result.status = read.status;
        result.error = std::move(read.error);
        result.file.mCopy = std::move(read.content);
        result.file.mData = reinterpret_cast<const unsigned char*>(result.file.mCopy.data());
        result.file.mSize = result.file.mCopy.size();
        return result;
    }
};

MapResult mapRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    return MappedFileAccess::map(path, maxBytes);
}

MappedFile::~MappedFile() = default;

MappedFile::MappedFile(MappedFile&& other) noexcept {
    *this = std::move(other);
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this == &other) return *this;
    mCopy = std::move(other.mCopy);
    mSize = other.mSize;
    mData = reinterpret_cast<const unsigned char*>(mCopy.data());
    other.mData = nullptr;
    other.mSize = 0;
    return *this;
}

}  // namespace eng
