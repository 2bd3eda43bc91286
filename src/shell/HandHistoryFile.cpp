// The desktop program's own hand history (see HandHistoryFile.h).
#include "shell/HandHistoryFile.h"

#include <iostream>
#include <system_error>

#include "platform/Log.h"
#include "platform/UserFolders.h"

namespace fs = std::filesystem;

// Appends hand records to a file or to standard output and keeps the file within a size limit.
// append() opens the file on demand, rotates it when the next line would not fit, then writes.
// Errors end in one of two ways: fail() closes the file and lets the next line try again, while
// stop() sets mStopped, after which append() refuses every line for the file. Both return false,
// so that callers can return their result directly.
std::optional<fs::path> defaultHistoryPath() {
    const auto folder = eng::userDataFolder();
    if (!folder) return std::nullopt;
    return *folder / "twentynine" / "history.jsonl";
}

// The "-" test reads the member, not the moved-from argument; that works because mPath is declared
// first and so is initialised first.
HandHistoryFile::HandHistoryFile(fs::path path, std::uint64_t rotateBytes)
    : mPath(std::move(path)), mRotateBytes(rotateBytes), mToStandardOutput(mPath == "-") {}

// += adds to the name without a separator: history.jsonl becomes history.jsonl.1, in the same
// folder.
fs::path HandHistoryFile::rotatedPath() const {
    fs::path rotated = mPath;
    rotated += ".1";
    return rotated;
}

bool HandHistoryFile::fail(const std::string& what) {
    if (!mFailureLogged)
        eng::Log::error("history: " + what + "; hands are not recorded until it works again",
                        eng::LogAudience::User);
    mFailureLogged = true;
    mFile.close();  // the next hand opens it again and looks at how it ends
    return false;
}

bool HandHistoryFile::stop(const std::string& what) {
    eng::Log::error(
        "history: " + what + "; it is left as it is and no hands are recorded " + "this run",
        eng::LogAudience::User);
    mStopped = true;
    mFile.close();
    return false;
}

bool HandHistoryFile::open() {
    if (mFile.isOpen()) return true;
    std::error_code ec;
    if (mPath.has_parent_path()) fs::create_directories(mPath.parent_path(), ec);
    if (ec) return fail("cannot create " + mPath.parent_path().string() + ": " + ec.message());
    std::string error;
    switch (mFile.open(mPath, &error)) {
        case eng::AppendFile::Opened::Yes:
            return true;
        case eng::AppendFile::Opened::NotRegular:
            return stop("cannot use " + mPath.string() + " (" + error + ")");
        case eng::AppendFile::Opened::Failed:
            break;
    }
    return fail("cannot open " + mPath.string() + ": " + error);
}

bool HandHistoryFile::rotate() {
    mFile.close();
    const fs::path rotated = rotatedPath();
    // Only an older history of ours is replaced there.
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link at the rotated name counts as not
    // regular and is refused too.
    const fs::file_type there = fs::symlink_status(rotated, ec).type();
    if (there != fs::file_type::not_found && there != fs::file_type::regular)
        return stop("cannot move " + mPath.string() + " aside: " + rotated.string() +
                    " is not a regular file");
    fs::rename(mPath, rotated, ec);
    if (ec) return stop("cannot move " + mPath.string() + " aside: " + ec.message());
    return open();
}

bool HandHistoryFile::append(const std::string& line) {
    if (mToStandardOutput) {
        std::cout << line << '\n' << std::flush;
        return std::cout.good() || fail("cannot write to standard output");
    }
    if (mStopped || !open()) return false;
    // With a limit of 100 and 90 bytes in the file, a line of 9 still fits with its newline (100),
    // and one of 10 rotates first. An empty file is never rotated, so a line longer than the limit
    // is still written.
    if (mFile.size() > 0 && mFile.size() + line.size() + 1 > mRotateBytes && !rotate())
        return false;
    // A line that an earlier write left unfinished is ended first, so that this one reads.
    const std::string text = (mFile.endsALine() ? "" : "\n") + line + "\n";
    std::string error;
    if (!mFile.append(text, &error)) return fail("cannot write " + mPath.string() + ": " + error);
    if (mFailureLogged)
        eng::Log::info("history: recording hands in " + mPath.string() + " again",
                       eng::LogAudience::User);
    mFailureLogged = false;
    return true;
}
