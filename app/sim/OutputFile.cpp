// The simulator's output file (or standard output), written through a stream that keeps the
// first write error, so that lost output is never reported as success.
#include "OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

OutputFile::Buffer::Buffer(OutputFile& owner) : mOwner(owner), mBytes(64 * 1024) {
    setp(mBytes.data(), mBytes.data() + mBytes.size());
}

bool OutputFile::Buffer::flushOut() {
    if (!mOwner.mError.empty()) return false;
    const char* data = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    while (left > 0) {
        const ssize_t n = ::write(mOwner.mFd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            mOwner.mError = std::strerror(errno);
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    setp(mBytes.data(), mBytes.data() + mBytes.size());
    return true;
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
    if (!flushOut()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int OutputFile::Buffer::sync() {
    return flushOut() ? 0 : -1;
}

bool OutputFile::open(const std::string& path) {
    if (path == "-") {
        mFd = STDOUT_FILENO;
        mName = "standard output";
        return true;
    }
    mName = path;
    mFd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (mFd < 0) {
        mError = std::strerror(errno);
        return false;
    }
    mOwnsFd = true;
    return true;
}

bool OutputFile::close() {
    mStream.flush();
    // A full disk can show only now, on a network file system.
    if (mOwnsFd && ::close(mFd) != 0 && mError.empty()) mError = std::strerror(errno);
    mOwnsFd = false;
    return mError.empty();
}

OutputFile::~OutputFile() {
    if (mOwnsFd) ::close(mFd);
}
