// Appending with open(O_APPEND | O_NONBLOCK), checked with fstat (see AppendFile.h).
#include "platform/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/WriteTarget.h"

namespace eng {

// Keeps a regular file open for appending, and tracks its size and whether its last line is
// finished. open asks writeTarget first, checks the descriptor again once it has one, and only
// then stores it in mHandle. append needs an open that returned Opened::Yes, and moves mSize along
// with each write.
AppendFile::~AppendFile() {
    close();
}

AppendFile::Opened AppendFile::open(const std::filesystem::path& path, std::string* error) {
    close();
    auto fail = [&](Opened why, std::string what) {
        if (error) *error = std::move(what);
        return why;
    };
    if (const WriteTarget target = writeTarget(path); !target.usable)
        return fail(Opened::NotRegular, target.error);
    // Read as well as written: the last byte tells whether a line was left unfinished.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    // ENXIO comes from opening a socket, or a device file with no device behind it: the wrong kind
    // of file, not a failure.
    if (fd < 0)
        return fail(errno == ENXIO ? Opened::NotRegular : Opened::Failed, std::strerror(errno));
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        // Saved first, since close may change errno.
        const int err = errno;
        ::close(fd);
        return fail(Opened::Failed, std::strerror(err));
    }
    // The path may have been replaced since writeTarget looked; fstat describes what was really
    // opened.
    if (!S_ISREG(opened.st_mode)) {
        ::close(fd);
        return fail(Opened::NotRegular, "not a regular file once opened");
    }
    mHandle = fd;
    mSize = std::uint64_t(opened.st_size);
    char last = '\n';
    // An empty file counts as ending a line, a failed read as not. With 5 bytes, offset 4 is read.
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
        // A write may take only part: 4 of 10 bytes leaves 6 for the next round.
        data += n;
        left -= std::size_t(n);
        mSize += std::uint64_t(n);
    }
    if (!bytes.empty()) mEndsALine = bytes.back() == '\n';
    return true;
}

}  // namespace eng
