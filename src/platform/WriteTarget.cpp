// Where a write that replaces a whole file may go (see WriteTarget.h).
#include "platform/WriteTarget.h"

#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Decides from file types alone, opening nothing, where a whole-file write may land. writeTarget
// looks at the path itself first and follows it only when it is a symbolic link; each refusal goes
// through refuse, which leaves usable false and puts the reason in error.
std::string notRegular(fs::file_type type) {
    const char* kind = type == fs::file_type::directory   ? "a folder"
                       : type == fs::file_type::fifo      ? "a FIFO"
                       : type == fs::file_type::socket    ? "a socket"
                       : type == fs::file_type::character ? "a character device"
                       : type == fs::file_type::block     ? "a block device"
                                                          : "something else";
    return std::string(kind) + ", not a regular file";
}

WriteTarget refuse(std::string why) {
    WriteTarget target;
    target.error = std::move(why);
    return target;
}

}  // namespace

WriteTarget writeTarget(const fs::path& path) {
    std::error_code ec;
    const fs::file_status here = fs::symlink_status(path, ec);
    // Tested before ec: a missing path comes back as not_found and may set ec too, so checking ec
    // first would refuse every new file.
    if (here.type() == fs::file_type::not_found || here.type() == fs::file_type::regular)
        return {true, path, ""};
    if (ec) return refuse(ec.message());
    if (here.type() != fs::file_type::symlink) return refuse(notRegular(here.type()));
    const fs::file_status there = fs::status(path, ec);
    if (there.type() == fs::file_type::not_found) return refuse("a symbolic link to nothing");
    if (ec) return refuse(ec.message());
    if (there.type() != fs::file_type::regular) return refuse(notRegular(there.type()));
    // Resolves the whole chain of links, so that a rename onto the result replaces the file and
    // not the link.
    const fs::path file = fs::canonical(path, ec);
    if (ec) return refuse(ec.message());
    return {true, file, ""};
}

}  // namespace eng
