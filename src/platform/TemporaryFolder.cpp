// A temporary folder of this process's own (see TemporaryFolder.h).
#include "platform/TemporaryFolder.h"

#include <system_error>
#include <utility>

#include "platform/TemporaryNames.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

void removeFoldersOfGoneProcesses(const fs::path& base, const std::string& prefix) {
    std::error_code ec;
    // The error_code forms keep this clean-up from throwing: a base that cannot be listed ends the
    // loop, and a folder that cannot be removed is passed over.
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        // With the prefix "eng-", the name "eng-4711-a1B2c3" yields 4711; "eng-4711-a1" has too
        // short a suffix, yields nothing and is left alone.
        const auto owner = temporaryOwner(it->path().filename().string(), prefix);
        std::error_code ignored;
        if (owner && processIsGone(*owner) && it->is_directory(ignored))
            fs::remove_all(it->path(), ignored);
    }
}

}  // namespace

std::optional<TemporaryFolder> TemporaryFolder::make(const std::string& prefix,
                                                     std::string* error) {
    const std::optional<fs::path> base = systemTemporaryFolder(error);
    if (!base) return std::nullopt;
    removeFoldersOfGoneProcesses(*base, prefix);
    std::string why;
    const auto made =
        makeUniqueFolder(*base, prefix + std::to_string(currentProcessId()) + "-", &why);
    if (!made) {
        if (error) *error = "cannot make a folder in " + base->string() + ": " + why;
        return std::nullopt;
    }
    return TemporaryFolder(*made);
}

// A moved-from path need not be empty, so an empty one is put in its place: otherwise the source's
// destructor could remove the folder this object now owns.
TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept
    : mPath(std::exchange(other.mPath, fs::path())) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!mPath.empty()) fs::remove_all(mPath, ignored);
}

}  // namespace eng
