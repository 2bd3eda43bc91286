// The player's statistics (see Statistics.h).
#include "shell/Statistics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "rules/Limits.h"
#include "rules/Seats.h"
#include "shell/BoundedJson.h"

using nlohmann::json;

namespace {

// Adds up finished hands into figures per rule set and computer level, and converts the totals to
// and from versioned JSON. Each scored hand goes through addHand, which also closes the match when
// the hand carries a result; addAbandonedMatch closes one that has none. The original rules have a
// table of their own, and other rules are kept by name in `ruleSets`. The scores of the latest
// match are kept beside the totals. Decoding gives either complete statistics or nothing with a
// reason.
constexpr const char* kFormat = "twentynine-statistics";
constexpr int kVersion = 1;
// Compared with the hand's result as a whole string: any other text that is not empty counts as a
// loss, so this must match the wording in the record exactly.
const std::string kYouWon = "Congrats! You won";
// The hand that ends a match takes a side past the limit by at most its game points: 2 for
// all 28, four times that when redoubled.
constexpr int kLargestFinalScore = rules::kScoreLimit + 2 * 4;

// Points count in every hand, whoever bid; the other figures change only when this party holds the
// contract. bidTotal includes contracts that failed, highestBidMade does not.
void count(BidFigures& f, bool holdsContract, int bid, bool made, int points) {
    f.pointsTaken += points;
    if (!holdsContract) return;
    ++f.bidsWon;
    f.bidTotal += bid;
    if (made) {
        ++f.bidsMade;
        f.highestBidMade = std::max(f.highestBidMade, bid);
    }
}

json toJson(const BidFigures& f) {
    return {{"bids_won", f.bidsWon},
            {"bids_made", f.bidsMade},
            {"bid_total", f.bidTotal},
            {"highest_bid_made", f.highestBidMade},
            {"points_taken", f.pointsTaken}};
}

long countAt(const json& j, const char* key) {
    return long(wholeNumberAt(j, key, 0, kLargestCount));
}

BidFigures bidsFromJson(const json& j) {
    BidFigures f;
    f.bidsWon = countAt(j, "bids_won");
    f.bidsMade = countAt(j, "bids_made");
    f.bidTotal = countAt(j, "bid_total");
    f.highestBidMade = int(wholeNumberAt(j, "highest_bid_made", 0, rules::kHighestBid));
    f.pointsTaken = countAt(j, "points_taken");
    return f;
}

}  // namespace

void Statistics::addHand(const HandRecord& hand, const std::string& level,
                         const std::string& rules) {
    // The lookups create the rule set and the level on first use, so a table gets its entry with
    // the first hand or abandoned match.
    LevelStatistics& s = (rules == kOriginalRules ? levels : ruleSets[rules])[level];
    ++s.handsPlayed;
    s.hintsUsed += hand.hints;
    // The bidding side's two seats together must take the bid, the player's own too. The
    // contract is the bid to make: after a Pair, the bid it moved to.
    const int contract = hand.pair ? hand.pair->bid : hand.bid;
    const int ourPoints = hand.points[0] + hand.points[2];
    // With a bid of 20 that a Pair moved to 16, and 10 and 8 points in seats 0 and 2, the 18
    // points make the contract. When the other side bid, the value is unused, since count()
    // returns before it looks at it.
    const bool made = ourPoints >= contract;
    count(s.side, rules::isOurSide(hand.bidder), contract, made, ourPoints);
    // The player's own figures take the points of seat 0 alone, but `made` still judges both
    // partners' points together.
    count(s.you, hand.bidder == 0, contract, made, hand.points[0]);

    // Must run before the two assignments below, which overwrite what it compares. Clearing when a
    // match begins, not when one ends, keeps the finished match's scores until the next hand is
    // added. A resumed match goes on with its list, as its next hand is not number 1.
    if (hand.hand == 1 || level != lastMatchLevel || rules != lastMatchRules)
        lastMatchScores.clear();
    lastMatchLevel = level;
    lastMatchRules = rules;
    lastMatchScores.push_back(hand.score);

    // An empty result means that the match goes on; the hand is already counted.
    if (hand.result.empty()) return;
    ++s.matchesPlayed;
    if (hand.result == kYouWon) {
        ++s.matchesWon;
        // The streak is raised inside the call, before the comparison: from a current and best
        // streak of 2, both become 3.
        s.bestStreak = std::max(s.bestStreak, ++s.currentStreak);
    } else {
        ++s.matchesLost;
        s.currentStreak = 0;
    }
}

// Counts as played but not as lost, so matches played are those won, lost and abandoned together.
// The current streak ends, the best one stays, and so do the hands already counted.
void Statistics::addAbandonedMatch(const std::string& level, const std::string& rules) {
    LevelStatistics& s = (rules == kOriginalRules ? levels : ruleSets[rules])[level];
    ++s.matchesPlayed;
    ++s.matchesAbandoned;
    s.currentStreak = 0;
}

// Looks up without creating an entry. Unknown rules give a shared empty table, static so that the
// returned reference stays valid.
const LevelTable& Statistics::levelsUnder(const std::string& rules) const {
    static const LevelTable kNone;
    if (rules == kOriginalRules) return levels;
    const auto found = ruleSets.find(rules);
    return found == ruleSets.end() ? kNone : found->second;
}

// The original rules come first. Empty tables are skipped, as a decoded file may name a rule set
// without levels.
std::vector<std::string> Statistics::rulesPlayed() const {
    std::vector<std::string> played;
    if (!levels.empty()) played.push_back(kOriginalRules);
    for (const auto& [rules, table] : ruleSets)
        if (!table.empty()) played.push_back(rules);
    return played;
}

namespace {

json toJson(const LevelTable& table) {
    // Starts as an object so that an empty table is written as {} and not as null.
    json levels = json::object();
    for (const auto& [name, s] : table) {
        levels[name] = {{"matches_played", s.matchesPlayed},
                        {"matches_won", s.matchesWon},
                        {"matches_lost", s.matchesLost},
                        {"hands_played", s.handsPlayed},
                        {"side", toJson(s.side)},
                        {"you", toJson(s.you)},
                        {"current_streak", s.currentStreak},
                        {"best_streak", s.bestStreak},
                        {"hints_used", s.hintsUsed}};
        // Only once there is one: a file without abandoned matches is what it always was.
        if (s.matchesAbandoned) levels[name]["matches_abandoned"] = s.matchesAbandoned;
    }
    return levels;
}

// Apart from the two counts with a fallback below, a missing key throws, and decodeStatistics then
// refuses the whole file.
LevelTable levelsFromJson(const json& j) {
    LevelTable out;
    for (const auto& [name, s] : j.items()) {
        LevelStatistics& l = out[name];
        l.matchesPlayed = countAt(s, "matches_played");
        l.matchesWon = countAt(s, "matches_won");
        l.matchesLost = countAt(s, "matches_lost");
        // Files written before abandoned matches were counted, or without one, have none.
        l.matchesAbandoned = s.contains("matches_abandoned") ? countAt(s, "matches_abandoned") : 0;
        l.handsPlayed = countAt(s, "hands_played");
        l.side = bidsFromJson(s.at("side"));
        l.you = bidsFromJson(s.at("you"));
        l.currentStreak = int(countAt(s, "current_streak"));
        l.bestStreak = int(countAt(s, "best_streak"));
        // Files written before hints were counted have none.
        l.hintsUsed = s.contains("hints_used") ? countAt(s, "hints_used") : 0;
    }
    return out;
}

}  // namespace

std::string encodeStatistics(const Statistics& statistics) {
    json lastMatch = {{"level", statistics.lastMatchLevel}};
    if (statistics.lastMatchRules != Statistics::kOriginalRules)
        lastMatch["rules"] = statistics.lastMatchRules;
    lastMatch["scores"] = statistics.lastMatchScores;
    json j = {{"format", kFormat}, {"version", kVersion}, {"levels", toJson(statistics.levels)}};
    // Without other rules the key is left out, which the decoder reads as no rule sets.
    if (!statistics.ruleSets.empty()) {
        json sets = json::object();
        for (const auto& [rules, table] : statistics.ruleSets) sets[rules] = toJson(table);
        j["rule_sets"] = sets;
    }
    j["last_match"] = lastMatch;
    return j.dump() + "\n";
}

// `error` may be null and is written only on refusal. Fields are read into a local value, so a
// failure halfway hands out nothing.
std::optional<Statistics> decodeStatistics(const std::string& text, std::string* error) {
    auto refuse = [&](const std::string& why) -> std::optional<Statistics> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string notJson;
    const json j = parseBoundedJson(text, &notJson);
    if (j.is_discarded()) return refuse(notJson);
    if (!j.is_object()) return refuse("not a JSON object");
    const auto format = j.find("format");
    if (format == j.end() || *format != kFormat)
        return refuse("not a statistics file of this game");
    const auto version = j.find("version");
    if (version == j.end() || *version != kVersion)
        return refuse("format version " + (version == j.end() ? "null" : version->dump()));
    Statistics out;
    try {
        out.levels = levelsFromJson(j.at("levels"));
        // Files written before there was a choice of rules have the original rules' only.
        if (const auto sets = j.find("rule_sets"); sets != j.end()) {
            // Iterating an array would give its indexes "0", "1" as rule names, so the type is
            // checked first.
            if (!sets->is_object()) return refuse("rule sets that are not an object");
            for (const auto& [rules, table] : sets->items()) {
                // Such a table would never be found, because levelsUnder answers for the original
                // rules from `levels`, while rulesPlayed could list them twice.
                if (rules == Statistics::kOriginalRules)
                    return refuse("the original rules among the other rule sets");
                out.ruleSets[rules] = levelsFromJson(table);
            }
        }
        const json& last = j.at("last_match");
        out.lastMatchLevel = last.at("level").get<std::string>();
        out.lastMatchRules = last.value("rules", std::string(Statistics::kOriginalRules));
        for (const json& score : last.at("scores")) {
            // An object with two members passes this test, but `at` with an index then throws on
            // it.
            if (score.size() != 2) throw NumberOutOfRange("a score that is not two numbers");
            std::array<int, 2> sides{};
            // The range is wider than for a saved match, because the last score of a finished
            // match may lie past the limit, by up to 8.
            for (std::size_t side = 0; side < 2; ++side)
                sides[side] = int(wholeNumberIn(score.at(side), -kLargestFinalScore,
                                                kLargestFinalScore, "a score"));
            out.lastMatchScores.push_back(sides);
        }
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    return out;
}
