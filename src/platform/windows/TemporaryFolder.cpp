// Windows has no mkdtemp: a random name is tried until create_directory makes a new folder.
#include "platform/TemporaryFolder.h"

#include <random>
#include <system_error>

namespace eng {

std::optional<std::filesystem::path> systemTemporaryFolder(std::string* error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (!ec) return base;
    if (error) *error = "no temporary folder: " + ec.message();
    return std::nullopt;
}

// Creates only the last level, so base must already exist. The folder returned was made by this
// call and belongs to the caller.
std::optional<std::filesystem::path> makeUniqueFolder(const std::filesystem::path& base,
                                                      const std::string& stem, std::string* error) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::error_code ec;
    for (int attempt = 0; !ec && attempt < 32; ++attempt) {
        std::string name = stem;
        for (int i = 0; i < 6; ++i) name += kLetters[device() % 36];
        // For a folder that already exists, create_directory returns false without setting ec, so
        // another name is tried; a real error sets ec and ends the loop.
        if (std::filesystem::create_directory(base / name, ec)) return base / name;
    }
    // With ec clear, all 32 names were taken.
    if (error) *error = ec ? ec.message() : "no free name";
    return std::nullopt;
}

}  // namespace eng
