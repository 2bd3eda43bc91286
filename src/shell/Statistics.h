// The player's statistics, counted from the scored hands and the matches given up: matches
// played, won, lost and abandoned, hands
// played, the bids of the player's side and of the player alone, the winning streaks of
// matches, all of it per table rules and computer level; and the score after each hand of the
// last match.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "table/HandHistory.h"

struct BidFigures {
    long bidsWon = 0;   // hands in which these seats held the contract (a forced 15 too)
    long bidsMade = 0;  // ... and took at least the bid
    long bidTotal = 0;  // the sum of those contracts, for the average
    int highestBidMade = 0;
    long pointsTaken = 0;  // card points taken in every hand played
    double averageBid() const { return bidsWon ? double(bidTotal) / double(bidsWon) : 0; }
    bool operator==(const BidFigures&) const = default;
};

struct LevelStatistics {
    long matchesPlayed = 0;  // matches played to their end or given up
    long matchesWon = 0;
    long matchesLost = 0;
    long matchesAbandoned = 0;  // given up before their end
    long handsPlayed = 0;
    BidFigures side;        // seats 0 and 2
    BidFigures you;         // seat 0
    int currentStreak = 0;  // matches won one after another, up to the last one played
    int bestStreak = 0;
    long hintsUsed = 0;
    bool operator==(const LevelStatistics&) const = default;
};

using LevelTable = std::map<std::string, LevelStatistics>;

struct Statistics {
    // The rule set every hand was played under before there was a choice of rules.
    static constexpr const char* kOriginalRules = "original";

    // Under the original rules, keyed by the computer seats' level ("classic"; "good/strong"
    // when the partner's and the opponents' levels differ).
    LevelTable levels;
    // Under any other rules, keyed by their name as rules::describe writes it ("common",
    // "auction=pass-final,pair=on"), then by level.
    std::map<std::string, LevelTable> ruleSets;
    std::string lastMatchLevel;
    std::string lastMatchRules = kOriginalRules;
    std::vector<std::array<int, 2>> lastMatchScores;  // ours, theirs after each hand

    void addHand(const HandRecord& hand, const std::string& level,
                 const std::string& rules = kOriginalRules);
    // A match given up before its end: played, not won, and the end of a winning streak.
    void addAbandonedMatch(const std::string& level, const std::string& rules = kOriginalRules);
    // The figures of one rule set by level; none for a set not played.
    const LevelTable& levelsUnder(const std::string& rules) const;
    // The rule sets played, the original first when it was.
    std::vector<std::string> rulesPlayed() const;
    bool operator==(const Statistics&) const = default;
};

// {"format": "twentynine-statistics", "version": 1, "levels": {"classic": {...}},
//  "rule_sets": {"common": {"classic": {...}}},
//  "last_match": {"level": "classic", "rules": "common", "scores": [[1, 0], [1, -1]]}}
// The original rules' figures stay in "levels", where every file had them; "rule_sets" and
// the last match's "rules" are written only for other rules, so a file of the original rules
// alone is what it always was.
std::string encodeStatistics(const Statistics& statistics);
// Nothing, with the reason in `error`, for any text that encodeStatistics did not write.
std::optional<Statistics> decodeStatistics(const std::string& text, std::string* error);
