// The player's statistics on the desktop (see StatisticsFile.h).
#include "shell/StatisticsFile.h"

#include "ai/Level.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "shell/MoveAside.h"
#include "table/GamePlayScript.h"

namespace fs = std::filesystem;

fs::path StatisticsFile::besidePreferences(const fs::path& preferenceFile) {
    return preferenceFile.parent_path() / "statistics.json";
}

StatisticsFile::StatisticsFile(fs::path path) : mPath(std::move(path)) {
    if (mPath.empty()) {
        mWritable = false;
        return;
    }
    removeLeftoverTemporaries(mPath);
    const eng::ReadResult read = eng::readRegularFile(mPath, kMaxFileBytes);
    if (read.status == eng::ReadStatus::Missing) return;
    if (read.status == eng::ReadStatus::Unreadable) {
        // Not ours to move or replace: a device, a FIFO, a folder, someone else's large file.
        mWritable = false;
        eng::Log::error("statistics: cannot use " + mPath.string() + " (" + read.error +
                        "); it is left as it is and this run's are not kept");
        return;
    }
    std::string error;
    if (auto decoded = decodeStatistics(read.content, &error)) {
        mStatistics = std::move(*decoded);
        return;
    }
    std::string moveError;
    if (const auto aside = moveAside(mPath, "corrupt", &moveError)) {
        mMovedAsidePath = *aside;
        eng::Log::error("statistics: " + mPath.string() + " is corrupt (" + error + "); kept as " +
                        aside->string() + "; counting starts again");
    } else {
        mWritable = false;
        eng::Log::error("statistics: " + mPath.string() + " is corrupt (" + error +
                        ") and cannot be moved aside (" + moveError + "); this run's are not kept");
    }
}

void StatisticsFile::addHand(const HandRecord& hand, const std::string& level,
                             const std::string& rules) {
    mStatistics.addHand(hand, level, rules);
    save();
}

void StatisticsFile::reset() {
    mStatistics = Statistics{};
    save();
}

void StatisticsFile::save() {
    if (!mWritable) return;
    std::string error;
    const bool ok = writeFileAtomically(mPath, encodeStatistics(mStatistics), &error);
    // One line when saving starts failing and one when it works again, not one per hand.
    if (!ok && mLastSaveSucceeded)
        eng::Log::error("statistics: cannot save " + mPath.string() + ": " + error);
    if (ok && !mLastSaveSucceeded) eng::Log::info("statistics: saved " + mPath.string() + " again");
    mLastSaveSucceeded = ok;
}

void StatisticsKeeper::onHandScored(GamePlayScript& t, const std::string&) {
    mFile.addHand(mHistory.lastRecord(), statisticsLevelOf(t));
}

std::string statisticsLevelOf(const GamePlayScript& t) {
    const std::string partner(ai::levelName(t.levelOf(2)));
    const std::string opponents(ai::levelName(t.levelOf(1)));
    return partner == opponents ? partner : partner + "/" + opponents;
}
