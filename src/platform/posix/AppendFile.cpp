// Appending with open(O_APPEND | O_NONBLOCK), checked with fstat (see AppendFile.h).
#include "platform/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

AppendFile::~AppendFile() {
    close();
}

AppendFile::Opened AppendFile::open(const std::filesystem::path& path, std::string* error) {
    close();
    auto fail = [&](Opened why, std::string what) {
        if (error) *error = std::move(what);
        return why;
    };
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0) {
        if (std::string kind = notRegular(before.st_mode); !kind.empty())
            return fail(Opened::NotRegular, kind);
    }
    // Read as well as written: the last byte tells whether a line was left unfinished.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(errno == ENXIO ? Opened::NotRegular : Opened::Failed, std::strerror(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(Opened::Failed, std::strerror(err));
    }
    if (std::string kind = notRegular(opened.st_mode); !kind.empty()) {
        ::close(fd);
        return fail(Opened::NotRegular, kind);
    }
    mHandle = fd;
    mSize = std::uint64_t(opened.st_size);
    char last = '\n';
    mEndsALine = mSize == 0 || (::pread(fd, &last, 1, off_t(mSize - 1)) == 1 && last == '\n');
    return Opened::Yes;
}

bool AppendFile::isOpen() const {
    return mHandle >= 0;
}

void AppendFile::close() {
    if (mHandle >= 0) ::close(int(mHandle));
    mHandle = -1;
}

bool AppendFile::append(const std::string& bytes, std::string* error) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(int(mHandle), data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error) *error = n < 0 ? std::strerror(errno) : "nothing written";
            // What was written of it is there: the line is left unfinished.
            if (left < bytes.size()) mEndsALine = false;
            return false;
        }
        data += n;
        left -= std::size_t(n);
        mSize += std::uint64_t(n);
    }
    if (!bytes.empty()) mEndsALine = bytes.back() == '\n';
    return true;
}

}  // namespace eng
