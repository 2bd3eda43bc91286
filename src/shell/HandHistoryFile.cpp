// The desktop program's own hand history (see HandHistoryFile.h).
#include "shell/HandHistoryFile.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <system_error>

#include "platform/Log.h"

namespace fs = std::filesystem;

std::optional<fs::path> defaultHistoryPath() {
    const fs::path relative = fs::path("twentynine") / "history.jsonl";
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / relative;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* entry = ::getpwuid(::getuid())) home = entry->pw_dir;
    }
    if (!home || !*home) return std::nullopt;
    return fs::path(home) / ".local" / "share" / relative;
}

HandHistoryFile::HandHistoryFile(fs::path path, std::uint64_t rotateBytes)
    : mPath(std::move(path)), mRotateBytes(rotateBytes), mToStandardOutput(mPath == "-") {}

fs::path HandHistoryFile::rotatedPath() const {
    fs::path rotated = mPath;
    rotated += ".1";
    return rotated;
}

bool HandHistoryFile::fail(const std::string& what) {
    if (!mFailureLogged) eng::Log::error("history: " + what + "; hands are not recorded");
    mFailureLogged = true;
    return false;
}

bool HandHistoryFile::open() {
    if (mFile.is_open()) return true;
    std::error_code ec;
    if (mPath.has_parent_path()) fs::create_directories(mPath.parent_path(), ec);
    if (ec) return fail("cannot create " + mPath.parent_path().string() + ": " + ec.message());
    errno = 0;
    mFile.open(mPath, std::ios::binary | std::ios::app);
    if (!mFile)
        return fail("cannot open " + mPath.string() + ": " +
                    (errno ? std::strerror(errno) : "unknown error"));
    const auto size = fs::file_size(mPath, ec);
    mSize = ec ? 0 : size;
    return true;
}

bool HandHistoryFile::append(const std::string& line) {
    if (mToStandardOutput) {
        std::cout << line << '\n' << std::flush;
        return std::cout.good() || fail("cannot write to standard output");
    }
    if (!open()) return false;
    const std::uint64_t bytes = line.size() + 1;
    if (mSize > 0 && mSize + bytes > mRotateBytes) {
        mFile.close();
        std::error_code ec;
        fs::rename(mPath, rotatedPath(), ec);
        if (ec)
            eng::Log::error("history: cannot move " + mPath.string() + " aside: " + ec.message());
        if (!open()) return false;
    }
    mFile << line << '\n' << std::flush;
    if (!mFile) return fail("cannot write " + mPath.string());
    mSize += bytes;
    return true;
}
