// The player's statistics on the desktop: their own JSON file beside the preference file,
// written atomically after every scored hand. A corrupt file is moved aside (one log line)
// and counting starts again from nothing.
#pragma once
#include <filesystem>
#include <string>

#include "shell/KeptFile.h"
#include "shell/Statistics.h"
#include "table/TableObserver.h"

class StatisticsFile {
  public:
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // "statistics.json" in the folder of the preference file.
    static std::filesystem::path besidePreferences(const std::filesystem::path& preferenceFile);

    // Reads the file at once; an empty path keeps the statistics in memory only.
    explicit StatisticsFile(std::filesystem::path path);

    const Statistics& statistics() const { return mStatistics; }
    void addHand(const HandRecord& hand, const std::string& level,
                 const std::string& rules = Statistics::kOriginalRules);
    void addAbandonedMatch(const std::string& level,
                           const std::string& rules = Statistics::kOriginalRules);
    // Everything back to nothing, saved.
    void reset();

    const std::filesystem::path& path() const { return mPath; }
    const std::filesystem::path& movedAsidePath() const { return mMovedAsidePath; }

  private:
    void save();

    std::filesystem::path mPath;
    std::filesystem::path mMovedAsidePath;
    KeptFile mFile;
    Statistics mStatistics;
};

// Counts every scored hand that `history` recorded into `file`, under the match's table rules
// and the computer seats' level. Listens after the history in the same list of observers.
// A match left at the table is given up, and counted as abandoned, when the program keeps no
// saved match to take it up again (`matchesKept`); else the title counts it once it is given up.
class StatisticsKeeper : public TableObserver {
  public:
    StatisticsKeeper(const HandHistory& history, StatisticsFile& file, bool matchesKept = true)
        : mHistory(history), mFile(file), mMatchesKept(matchesKept) {}
    void onHandScored(GamePlayScript& t, const std::string& result) override;
    void onMatchLeft(GamePlayScript& t) override;

  private:
    const HandHistory& mHistory;
    StatisticsFile& mFile;
    bool mMatchesKept;
};

// "classic", or "good/strong" when the partner's level (first) and the opponents' differ.
std::string statisticsLevelOf(const GamePlayScript& table);
std::string statisticsLevelOf(const SavedMatch& match);
