// Reading a whole file that the user named: only a regular file, only up to a limit, and
// never waiting on the other end of a pipe.
#include "platform/RegularFile.h"

#include <fcntl.h>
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

ReadResult readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Looked at before it is opened: opening a device can itself do something (a watchdog
    // arms, a tape rewinds), and opening a FIFO for reading waits for a writer.
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        if (errno == ENOENT) return missing();
        return refuse(std::strerror(errno));
    }
    if (std::string why = notRegular(before.st_mode); !why.empty()) return refuse(why);
    if (static_cast<std::uintmax_t>(before.st_size) > maxBytes) return refuse(tooLarge(maxBytes));

    // The path may have been replaced in between: the open must not block, and the checks are
    // made again on what was actually opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return missing();
        return refuse(std::strerror(errno));
    }
    ReadResult result;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        result = refuse(std::strerror(errno));
    } else if (std::string why = notRegular(opened.st_mode); !why.empty()) {
        result = refuse(why);
    } else {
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
    }
    ::close(fd);
    return result;
}

}  // namespace eng
