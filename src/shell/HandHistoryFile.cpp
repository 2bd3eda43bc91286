// The desktop program's own hand history (see HandHistoryFile.h).
#include "shell/HandHistoryFile.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <system_error>

#include "platform/Log.h"
#include "platform/UserFolders.h"

namespace fs = std::filesystem;

std::optional<fs::path> defaultHistoryPath() {
    const auto folder = eng::userDataFolder();
    if (!folder) return std::nullopt;
    return *folder / "twentynine" / "history.jsonl";
}

HandHistoryFile::HandHistoryFile(fs::path path, std::uint64_t rotateBytes)
    : mPath(std::move(path)), mRotateBytes(rotateBytes), mToStandardOutput(mPath == "-") {}

fs::path HandHistoryFile::rotatedPath() const {
    fs::path rotated = mPath;
    rotated += ".1";
    return rotated;
}

bool HandHistoryFile::fail(const std::string& what) {
    if (!mFailureLogged)
        eng::Log::error("history: " + what + "; hands are not recorded", eng::LogAudience::User);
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
            eng::Log::error("history: cannot move " + mPath.string() + " aside: " + ec.message(),
                            eng::LogAudience::User);
        if (!open()) return false;
    }
    mFile << line << '\n' << std::flush;
    if (!mFile) return fail("cannot write " + mPath.string());
    mSize += bytes;
    return true;
}
