// A file of the game's own that is read at the start and replaced whole, atomically, whenever
// what it keeps changes: the preferences, the saved match, the statistics. Whatever is found
// at its path that is not such a file (a folder, FIFO, device, socket, a link to nothing, a
// file over the size limit or one that cannot be read) is left exactly as it is, and nothing
// is written there for the rest of the run. A symbolic link to a regular file is written
// through: the file it leads to is replaced and the link stays.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/RegularFile.h"

class KeptFile {
  public:
    // `owner` starts the log lines: "statistics".
    KeptFile(std::filesystem::path path, std::string owner, std::size_t maxBytes)
        : mPath(std::move(path)), mOwner(std::move(owner)), mMaxBytes(maxBytes) {}

    // The file's bytes. Temporary files that interrupted writes left are removed first. What
    // cannot be read (Unreadable) stops the writes; the caller says so in its own line.
    eng::ReadResult read();
    // Replaces the file with `content`, unless writing has stopped. Before each write the
    // path is looked at again: something that is not a regular file stops the writes with one
    // line. A failed write is one line until a write works again (then one more).
    bool write(const std::string& content);
    // Removes the file, unless writing has stopped or what is there now is not a file (then
    // one line, as for a write).
    void remove();
    // Nothing more is written this run (a corrupt file that could not be moved aside).
    void stopWriting() { mWritable = false; }

    bool writable() const { return mWritable; }
    bool lastWriteSucceeded() const { return mLastWriteSucceeded; }
    const std::filesystem::path& path() const { return mPath; }

  private:
    // Where a write or removal may go now; nothing after the one line when it may not.
    std::optional<std::filesystem::path> target();

    std::filesystem::path mPath;
    std::string mOwner;
    std::size_t mMaxBytes;
    bool mWritable = true;
    bool mLastWriteSucceeded = true;
};
