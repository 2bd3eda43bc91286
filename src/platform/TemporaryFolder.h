// A new, empty folder of this process's own in the system's temporary folder, removed with
// everything in it when the object goes. Its name carries the process id, so that the folders
// of a run that was killed are found and removed by the next run.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class TemporaryFolder {
  public:
    // "<temp>/<prefix><process id>-XXXXXX" with a fresh suffix, after the folders of that
    // prefix whose process is gone are removed; nothing (and `error` says why) when the
    // system's temporary folder cannot be used.
    static std::optional<TemporaryFolder> make(const std::string& prefix, std::string* error);

    ~TemporaryFolder();
    TemporaryFolder(TemporaryFolder&& other) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&&) = delete;
    TemporaryFolder(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }

  private:
    explicit TemporaryFolder(std::filesystem::path path) : mPath(std::move(path)) {}
    std::filesystem::path mPath;
};

// What posix/ and windows/ do each their way: the system's temporary folder ($TMPDIR, else
// /tmp; %TMP% on Windows) when it is a folder, and a new folder "<base>/<stem>XXXXXX" in it.
std::optional<std::filesystem::path> systemTemporaryFolder(std::string* error);
std::optional<std::filesystem::path> makeUniqueFolder(const std::filesystem::path& base,
                                                      const std::string& stem, std::string* error);

}  // namespace eng
