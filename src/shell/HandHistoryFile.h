// The desktop program's own hand history: one JSON line per scored hand (the simulator's
// format without the timed events), appended to a file that is rotated at 10 MiB, or written
// to standard output.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/AppendFile.h"
#include "table/HandHistory.h"
#include "table/TableObserver.h"

// $XDG_DATA_HOME/twentynine/history.jsonl, else ~/.local/share/twentynine/history.jsonl;
// nothing when neither the variable nor a home folder is known.
std::optional<std::filesystem::path> defaultHistoryPath();

class HandHistoryFile {
  public:
    static constexpr std::uint64_t kRotateBytes = 10 * 1024 * 1024;

    // Appends to `path` (the folder is made when missing); "-" writes to standard output.
    explicit HandHistoryFile(std::filesystem::path path, std::uint64_t rotateBytes = kRotateBytes);

    // Writes the line and a newline, flushed at once, on a line of its own even when an
    // earlier write was cut short. A line that would take the file past the limit first moves
    // the file to "<name>.1" (replacing an older one). A failed write is logged once (and once
    // more when writing works again) and the next line tries again. What is not a regular
    // file at the path, or a rotation that cannot be made, is logged once and stops the
    // history for the rest of the run.
    bool append(const std::string& line);

    const std::filesystem::path& path() const { return mPath; }
    // The file the previous lines were moved to.
    std::filesystem::path rotatedPath() const;

  private:
    bool open();
    bool rotate();
    bool fail(const std::string& what);
    bool stop(const std::string& what);

    std::filesystem::path mPath;
    std::uint64_t mRotateBytes;
    bool mToStandardOutput = false;
    eng::AppendFile mFile;
    bool mFailureLogged = false;
    bool mStopped = false;
};

// Appends the line of every scored hand that `history` recorded to `file`. Listens after the
// history in the same list of observers.
class HandHistoryWriter : public TableObserver {
  public:
    HandHistoryWriter(const HandHistory& history, HandHistoryFile& file)
        : mHistory(history), mFile(file) {}
    void onHandScored(GamePlayScript&, const std::string&) override {
        mFile.append(handRecordToJson(mHistory.lastRecord(), false));
    }

  private:
    const HandHistory& mHistory;
    HandHistoryFile& mFile;
};
