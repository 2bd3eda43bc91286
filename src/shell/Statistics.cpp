// The player's statistics (see Statistics.h).
#include "shell/Statistics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "rules/Seats.h"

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

BidFigures bidsFromJson(const json& j) {
    BidFigures f;
    f.bidsWon = j.at("bids_won").get<long>();
    f.bidsMade = j.at("bids_made").get<long>();
    f.bidTotal = j.at("bid_total").get<long>();
    f.highestBidMade = j.at("highest_bid_made").get<int>();
    f.pointsTaken = j.at("points_taken").get<long>();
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
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return refuse("not JSON");
    if (j.value("format", json()) != kFormat) return refuse("not a statistics file of this game");
    if (j.value("version", json()) != kVersion)
        return refuse("format version " + j.value("version", json()).dump());
    Statistics out;
    try {
        for (const auto& [name, s] : j.at("levels").items()) {
            LevelStatistics& l = out.levels[name];
            l.matchesPlayed = s.at("matches_played").get<long>();
            l.matchesWon = s.at("matches_won").get<long>();
            l.matchesLost = s.at("matches_lost").get<long>();
            // Files written before abandoned matches were counted have none.
            l.matchesAbandoned = s.value("matches_abandoned", 0L);
            l.handsPlayed = s.at("hands_played").get<long>();
            l.side = bidsFromJson(s.at("side"));
            l.you = bidsFromJson(s.at("you"));
            l.currentStreak = s.at("current_streak").get<int>();
            l.bestStreak = s.at("best_streak").get<int>();
            // Files written before hints were counted have none.
            l.hintsUsed = s.value("hints_used", 0L);
        }
        out.lastMatchLevel = j.at("last_match").at("level").get<std::string>();
        out.lastMatchScores =
            j.at("last_match").at("scores").get<std::vector<std::array<int, 2>>>();
    } catch (const json::exception& e) {
        return refuse(e.what());
    }
    return out;
}
