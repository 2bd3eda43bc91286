// Where a write that replaces a whole file may go without replacing anything that is not a
// file: a game's own files sit in folders the user may share with other things.
#pragma once
#include <filesystem>
#include <string>

namespace eng {

struct WriteTarget {
    bool usable = false;
    std::filesystem::path path;  // where to write when usable
    std::string error;           // else what is there: "a FIFO, not a regular file"
};

// `path` itself when nothing or a regular file is there; the regular file a symbolic link
// leads to, so that the write goes through the link and the link stays; nothing usable for
// anything else (a folder, FIFO, device, socket, a link to nothing). Looked at, never opened.
WriteTarget writeTarget(const std::filesystem::path& path);

}  // namespace eng
