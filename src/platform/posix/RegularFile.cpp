// Reading a whole file that the user named: only a regular file, only up to a limit, and
// never waiting on the other end of a pipe.
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {

// Empty for a regular file, else what it is instead.
std::string notRegular(mode_t mode) {
    if (S_ISREG(mode)) return "";
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISSOCK(mode) ? "a socket"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                                        : "something else";
    return std::string(kind) + ", not a regular file";
}

std::string tooLarge(std::size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

ReadResult missing() {
    ReadResult result;
    result.error = "no such file";
    return result;
}

ReadResult refuse(std::string why) {
    ReadResult result;
    result.status = ReadStatus::Unreadable;
    result.error = std::move(why);
    return result;
}

}  // namespace

namespace {

// An open descriptor of the regular file at `path` (size in `size`), or -1 with the refusal
// in `why`.
int openRegular(const std::filesystem::path& path, std::size_t maxBytes, ReadResult& why,
                std::size_t& size) {
    // Looked at before it is opened: opening a device can itself do something (a watchdog
    // arms, a tape rewinds), and opening a FIFO for reading waits for a writer.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        why = errno == ENOENT ? missing() : refuse(std::strerror(errno));
        return -1;
    }
    if (std::string kind = notRegular(before.st_mode); !kind.empty()) {
        why = refuse(kind);
        return -1;
    }
    if (static_cast<std::uintmax_t>(before.st_size) > maxBytes) {
        why = refuse(tooLarge(maxBytes));
        return -1;
    }
    // The path may have been replaced in between: the open must not block, and the checks are
    // made again on what was actually opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENOENT ? missing() : refuse(std::strerror(errno));
        return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        why = refuse(std::strerror(errno));
    } else if (std::string kind = notRegular(opened.st_mode); !kind.empty()) {
        why = refuse(kind);
    } else if (static_cast<std::uintmax_t>(opened.st_size) > maxBytes) {
        why = refuse(tooLarge(maxBytes));
    } else {
        size = static_cast<std::size_t>(opened.st_size);
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace

ReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult result;
    std::size_t size = 0;
    const int fd = openRegular(path, maxBytes, result, size);
    if (fd < 0) return result;
    result.status = ReadStatus::Ok;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result = refuse(std::strerror(errno));
            break;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (result.content.size() + static_cast<std::size_t>(n) > maxBytes) {
            result = refuse(tooLarge(maxBytes));
            break;
        }
        result.content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return result;
}

struct MappedFileAccess {
    static MapResult map(const std::filesystem::path& path, std::size_t maxBytes) {
        MapResult result;
        ReadResult why;
        std::size_t size = 0;
        const int fd = openRegular(path, maxBytes, why, size);
        if (fd < 0) {
            result.status = why.status;
            result.error = std::move(why.error);
            return result;
        }
        result.status = ReadStatus::Ok;
        if (size > 0) {
            void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (bytes == MAP_FAILED) {
                result.status = ReadStatus::Unreadable;
                result.error = std::strerror(errno);
            } else {
                result.file.mData = static_cast<const unsigned char*>(bytes);
                result.file.mSize = size;
                result.file.mMapped = true;
            }
        }
        ::close(fd);  // the mapping stays
        return result;
    }
};

MapResult mapRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    return MappedFileAccess::map(path, maxBytes);
}

MappedFile::~MappedFile() {
    if (mMapped) ::munmap(const_cast<unsigned char*>(mData), mSize);
}

MappedFile::MappedFile(MappedFile&& other) noexcept {
    *this = std::move(other);
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this == &other) return *this;
    if (mMapped) ::munmap(const_cast<unsigned char*>(mData), mSize);
    mCopy = std::move(other.mCopy);
    mMapped = other.mMapped;
    mSize = other.mSize;
    mData = mMapped ? other.mData : reinterpret_cast<const unsigned char*>(mCopy.data());
    other.mData = nullptr;
    other.mSize = 0;
    other.mMapped = false;
    return *this;
}

}  // namespace eng
