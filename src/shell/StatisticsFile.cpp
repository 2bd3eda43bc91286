// The player's statistics on the desktop (see StatisticsFile.h).
#include "shell/StatisticsFile.h"

#include "ai/Level.h"
#include "platform/Log.h"
#include "shell/MoveAside.h"
#include "table/GamePlayScript.h"
#include "table/SavedMatch.h"

namespace fs = std::filesystem;

// Keeps the statistics in memory and passes the whole encoded set to the kept file after each
// change. Construction reads once and settles what the counting starts from: the decoded figures,
// or zeros when there is nothing usable. StatisticsKeeper turns table events into these calls, and
// statisticsLevelOf gives a running table and a saved match the same form of key.
fs::path StatisticsFile::besidePreferences(const fs::path& preferenceFile) {
    return preferenceFile.parent_path() / "statistics.json";
}

StatisticsFile::StatisticsFile(fs::path path)
    : mPath(std::move(path)), mFile(mPath, "statistics", kMaxFileBytes) {
    if (mPath.empty()) {
        mFile.stopWriting();
        return;
    }
    const eng::ReadResult read = mFile.read();
    if (read.status == eng::ReadStatus::Missing) return;
    if (read.status == eng::ReadStatus::Unreadable) {
        // Not ours to move or replace: a device, a FIFO, a folder, someone else's large file.
        eng::Log::error("statistics: cannot use " + mPath.string() + " (" + read.error +
                            "); it is left as it is and this run's are not kept",
                        eng::LogAudience::User);
        return;
    }
    std::string error;
    // The figures are replaced only by a complete decode, so on failure mStatistics still holds
    // its zeros.
    if (auto decoded = decodeStatistics(read.content, &error)) {
        mStatistics = std::move(*decoded);
        return;
    }
    std::string moveError;
    // This has to come before the first save, which would otherwise write new figures over the old
    // text. When the move fails, writing stops for the same reason.
    if (const auto aside = moveAside(mPath, "corrupt", &moveError)) {
        mMovedAsidePath = *aside;
        eng::Log::error("statistics: " + mPath.string() + " is corrupt (" + error + "); kept as " +
                            aside->string() + "; counting starts again",
                        eng::LogAudience::User);
    } else {
        mFile.stopWriting();
        eng::Log::error("statistics: " + mPath.string() + " is corrupt (" + error +
                            ") and cannot be moved aside (" + moveError +
                            "); this run's are not kept",
                        eng::LogAudience::User);
    }
}

void StatisticsFile::addHand(const HandRecord& hand, const std::string& level,
                             const std::string& rules) {
    mStatistics.addHand(hand, level, rules);
    save();
}

void StatisticsFile::addAbandonedMatch(const std::string& level, const std::string& rules) {
    mStatistics.addAbandonedMatch(level, rules);
    save();
}

void StatisticsFile::reset() {
    mStatistics = Statistics{};
    save();
}

void StatisticsFile::save() {
    mFile.write(encodeStatistics(mStatistics));
}

void StatisticsKeeper::onHandScored(GamePlayScript& t, const std::string&) {
    // Counted under the rules the match is played under.
    mFile.addHand(mHistory.lastRecord(), statisticsLevelOf(t), rules::describe(t.tableRules()));
}

namespace {
std::string levelKey(const std::string& partner, const std::string& opponents) {
    return partner == opponents ? partner : partner + "/" + opponents;
}
}  // namespace

// A kept match is skipped because the title screen counts it when the player gives it up; counting
// it here too would enter it twice.
void StatisticsKeeper::onMatchLeft(GamePlayScript& t) {
    if (!mMatchesKept)
        mFile.addAbandonedMatch(statisticsLevelOf(t), rules::describe(t.tableRules()));
}

// Seat 2 is the partner, and seat 1 stands for both opponents: seat 3 is not consulted.
std::string statisticsLevelOf(const GamePlayScript& t) {
    return levelKey(std::string(ai::levelName(t.levelOf(2))),
                    std::string(ai::levelName(t.levelOf(1))));
}

// The saved names are used as they stand, so they must be spelled as ai::levelName spells them for
// the abandoned match to land beside its own hands.
std::string statisticsLevelOf(const SavedMatch& match) {
    return levelKey(match.levels[2], match.levels[1]);
}
