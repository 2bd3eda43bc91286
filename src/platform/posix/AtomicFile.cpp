// Whole-file writes that a crash or power cut cannot tear: mkostemp, fsync, rename, and an
// fsync of the folder. (macOS needs fcntl(F_FULLFSYNC) for the same promise.)
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/TemporaryNames.h"

namespace fs = std::filesystem;

namespace {

using eng::processIsGone;
using eng::temporaryOwner;
using eng::temporaryPrefix;

bool setError(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
}

bool writeAll(int fd, const std::string& content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Without this the rename itself may not survive a power cut.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool writeFileAtomically(const fs::path& path, const std::string& content, std::string* error) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    // A unique name: two copies of the game saving at once never write into the same file.
    const std::string pid = std::to_string(::getpid());
    std::string pattern = (folder / (temporaryPrefix(path) + pid + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return setError(error, "cannot create a temporary file in " + folder.string(), errno);
    const std::string temporary(name.data());

    int err = 0;
    std::string failure;
    auto note = [&](std::string what) {
        if (err != 0) return;  // the first failure is the one worth reporting
        err = errno;
        failure = std::move(what);
    };
    if (!writeAll(fd, content))
        note("cannot write " + temporary);
    else if (::fsync(fd) != 0)
        note("cannot flush " + temporary);
    if (::close(fd) != 0) note("cannot close " + temporary);
    if (err == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        note("cannot rename " + temporary + " to " + path.string());
    if (err != 0) {
        ::unlink(temporary.c_str());
        return setError(error, failure, err);
    }
    if (!syncFolder(folder))
        return setError(error, "cannot flush the folder " + folder.string(), errno);
    return true;
}

namespace eng {

long currentProcessId() {
    return long(::getpid());
}

bool processIsGone(long pid) {
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace eng

void removeLeftoverTemporaries(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string prefix = temporaryPrefix(path);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Another copy of the game may be writing its own one right now.
        const auto owner = temporaryOwner(it->path().filename().string(), prefix);
        if (owner && processIsGone(*owner)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}
