// The player's statistics (see Statistics.h).
#include "shell/Statistics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "rules/Limits.h"
#include "rules/Seats.h"
#include "shell/BoundedJson.h"

using nlohmann::json;

namespace {

constexpr const char* kFormat = "twentynine-statistics";
constexpr int kVersion = 1;
const std::string kYouWon = "Congrats! You won";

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

void Statistics::addHand(const HandRecord& hand, const std::string& level) {
    LevelStatistics& s = levels[level];
    ++s.handsPlayed;
    s.hintsUsed += hand.hints;
    // The bidding side's two seats together must take the bid, the player's own too.
    const int ourPoints = hand.points[0] + hand.points[2];
    const bool made = ourPoints >= hand.bid;
    count(s.side, rules::isOurSide(hand.bidder), hand.bid, made, ourPoints);
    count(s.you, hand.bidder == 0, hand.bid, made, hand.points[0]);

    if (hand.hand == 1 || level != lastMatchLevel) lastMatchScores.clear();
    lastMatchLevel = level;
    lastMatchScores.push_back(hand.score);

    if (hand.result.empty()) return;
    ++s.matchesPlayed;
    if (hand.result == kYouWon) {
        ++s.matchesWon;
        s.bestStreak = std::max(s.bestStreak, ++s.currentStreak);
    } else {
        ++s.matchesLost;
        s.currentStreak = 0;
    }
}

void Statistics::addAbandonedMatch(const std::string& level) {
    LevelStatistics& s = levels[level];
    ++s.matchesPlayed;
    ++s.matchesAbandoned;
    s.currentStreak = 0;
}

std::string encodeStatistics(const Statistics& statistics) {
    json levels = json::object();
    for (const auto& [name, s] : statistics.levels)
        levels[name] = {{"matches_played", s.matchesPlayed},
                        {"matches_won", s.matchesWon},
                        {"matches_lost", s.matchesLost},
                        {"matches_abandoned", s.matchesAbandoned},
                        {"hands_played", s.handsPlayed},
                        {"side", toJson(s.side)},
                        {"you", toJson(s.you)},
                        {"current_streak", s.currentStreak},
                        {"best_streak", s.bestStreak},
                        {"hints_used", s.hintsUsed}};
    json j = {{"format", kFormat},
              {"version", kVersion},
              {"levels", levels},
              {"last_match",
               {{"level", statistics.lastMatchLevel}, {"scores", statistics.lastMatchScores}}}};
    return j.dump() + "\n";
}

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
        for (const auto& [name, s] : j.at("levels").items()) {
            LevelStatistics& l = out.levels[name];
            l.matchesPlayed = countAt(s, "matches_played");
            l.matchesWon = countAt(s, "matches_won");
            l.matchesLost = countAt(s, "matches_lost");
            // Files written before abandoned matches were counted have none.
            l.matchesAbandoned =
                s.contains("matches_abandoned") ? countAt(s, "matches_abandoned") : 0;
            l.handsPlayed = countAt(s, "hands_played");
            l.side = bidsFromJson(s.at("side"));
            l.you = bidsFromJson(s.at("you"));
            l.currentStreak = int(countAt(s, "current_streak"));
            l.bestStreak = int(countAt(s, "best_streak"));
            // Files written before hints were counted have none.
            l.hintsUsed = s.contains("hints_used") ? countAt(s, "hints_used") : 0;
        }
        const json& last = j.at("last_match");
        out.lastMatchLevel = last.at("level").get<std::string>();
        for (const json& score : last.at("scores")) {
            if (score.size() != 2) throw NumberOutOfRange("a score that is not two numbers");
            std::array<int, 2> sides{};
            // The hand that ends a match takes a side at most two past the limit (all 28).
            for (std::size_t side = 0; side < 2; ++side)
                sides[side] = int(wholeNumberIn(score.at(side), -rules::kScoreLimit - 2,
                                                rules::kScoreLimit + 2, "a score"));
            out.lastMatchScores.push_back(sides);
        }
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
    return out;
}
