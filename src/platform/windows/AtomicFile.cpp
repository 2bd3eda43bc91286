// Whole-file writes that a crash or power cut cannot tear: a new temporary file flushed with
// FlushFileBuffers, then MoveFileEx over the old one with MOVEFILE_WRITE_THROUGH.
#include "platform/AtomicFile.h"

#include <windows.h>

#include <random>
#include <system_error>

#include "platform/TemporaryNames.h"

namespace fs = std::filesystem;

namespace {

// Always returns false, so a failing caller can return this call directly. The system's text comes
// from GetLastError, which a later Win32 call may overwrite.
bool setError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::system_category().message(int(GetLastError()));
    return false;
}

// Six picks from 36 characters give 36^6, about 2.2 billion, possible suffixes.
std::string randomSuffix() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string s;
    for (int i = 0; i < 6; ++i) s += kLetters[device() % 36];
    return s;
}

}  // namespace

// The temporary file lies in the target's own folder, so the final move is a rename within one
// volume. Until that move the old file is untouched, and a failure before it leaves the old
// content in place.
bool writeFileAtomically(const fs::path& path, const std::string& content, std::string* error) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    HANDLE file = INVALID_HANDLE_VALUE;
    fs::path temporary;
    for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
        // The process id in the name lets removeLeftoverTemporaries tell a dead process's file
        // from one still being written.
        temporary = folder / (eng::temporaryPrefix(path) + std::to_string(GetCurrentProcessId()) +
                              "-" + randomSuffix());
        // CREATE_NEW fails on a name already taken, so the loop draws another suffix. Other
        // failures are retried too, up to 16 attempts in all.
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE)
        return setError(error, "cannot create a temporary file in " + folder.string());
    const char* data = content.data();
    std::size_t left = content.size();
    bool ok = true;
    while (ok && left > 0) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, so large content goes in pieces of at most 1 GiB: 2.5
        // GiB is written as 1, 1 and 0.5.
        const DWORD chunk = DWORD(left < (1u << 30) ? left : (1u << 30));
        ok = WriteFile(file, data, chunk, &written, nullptr) != 0;
        data += written;
        left -= written;
    }
    std::string failure = ok ? "" : "cannot write " + temporary.string();
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete content.
    if (ok && !FlushFileBuffers(file)) failure = "cannot flush " + temporary.string();
    // The file was opened with no sharing, so it must be closed before it can be moved or deleted.
    CloseHandle(file);
    if (failure.empty() && !MoveFileExW(temporary.c_str(), path.c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failure = "cannot rename " + temporary.string() + " to " + path.string();
    if (!failure.empty()) {
        // The error text is built before DeleteFileW, which could replace the last error.
        setError(error, failure);
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

namespace eng {

long currentProcessId() {
    return long(GetCurrentProcessId());
}

// A process that exists but may not be opened, such as on access denied, counts as alive, so in
// doubt its file is kept.
bool processIsGone(long pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (process) {
        CloseHandle(process);
        return false;
    }
    return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
}

}  // namespace eng

void removeLeftoverTemporaries(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string prefix = eng::temporaryPrefix(path);
    std::error_code ec;
    // A folder that cannot be read sets ec, and the loop ends without removing anything.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Another copy of the game may be writing its own one right now.
        const auto owner = eng::temporaryOwner(it->path().filename().string(), prefix);
        if (owner && eng::processIsGone(*owner)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}
