// How a temporary file of an atomic write is named, "<file>.tmp-<process id>-XXXXXX", and a
// temporary folder, "<prefix><process id>-XXXXXX": the leftovers of a process that is gone can
// be told from those of one still at work.
#pragma once
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

inline std::string temporaryPrefix(const std::filesystem::path& path) {
    return path.filename().string() + ".tmp-";
}

long currentProcessId();
// Whether no process of that id runs any more (posix/ and windows/ ask each their way).
bool processIsGone(long pid);

// The process id in a temporary file's name; nothing when the name is not one of ours.
inline std::optional<long> temporaryOwner(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    long pid = 0;
    auto [end, ec] = std::from_chars(first, last, pid);
    if (ec != std::errc() || end == first || pid <= 0 || last - end != 7 || *end != '-')
        return std::nullopt;
    return pid;
}

}  // namespace eng
