// The simulator's output file (or standard output), written through a stream that keeps the
// first write error, so that lost output is never reported as success.
#include "OutputFile.h"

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
        const std::size_t n = std::fwrite(data, 1, left, mOwner.mFile);
        if (n == 0) {
            mOwner.mError = std::strerror(errno);
            return false;
        }
        data += n;
        left -= n;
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
        mFile = stdout;
        mName = "standard output";
    } else {
        mName = path;
        mFile = std::fopen(path.c_str(), "wb");
        if (!mFile) {
            mError = std::strerror(errno);
            return false;
        }
        mOwnsFile = true;
    }
    // This stream buffers already: every write goes straight to the system, its error with it.
    std::setvbuf(mFile, nullptr, _IONBF, 0);
    return true;
}

bool OutputFile::close() {
    mStream.flush();
    // A full disk can show only now, on a network file system.
    if (mOwnsFile && std::fclose(mFile) != 0 && mError.empty()) mError = std::strerror(errno);
    mOwnsFile = false;
    return mError.empty();
}

OutputFile::~OutputFile() {
    if (mOwnsFile) std::fclose(mFile);
}
