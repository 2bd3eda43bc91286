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

void Statistics::addHand(const HandRecord& hand, const std::string& level,
                         const std::string& rules) {
    LevelStatistics& s = (rules == kOriginalRules ? levels : ruleSets[rules])[level];
    ++s.handsPlayed;
    s.hintsUsed += hand.hints;
    // The bidding side's two seats together must take the bid, the player's own too.
    const int ourPoints = hand.points[0] + hand.points[2];
    const bool made = ourPoints >= hand.bid;
    count(s.side, rules::isOurSide(hand.bidder), hand.bid, made, ourPoints);
    count(s.you, hand.bidder == 0, hand.bid, made, hand.points[0]);

    if (hand.hand == 1 || level != lastMatchLevel || rules != lastMatchRules)
        lastMatchScores.clear();
    lastMatchLevel = level;
    lastMatchRules = rules;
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

const LevelTable& Statistics::levelsUnder(const std::string& rules) const {
    static const LevelTable kNone;
    if (rules == kOriginalRules) return levels;
    const auto found = ruleSets.find(rules);
    return found == ruleSets.end() ? kNone : found->second;
}

std::vector<std::string> Statistics::rulesPlayed() const {
    std::vector<std::string> played;
    if (!levels.empty()) played.push_back(kOriginalRules);
    for (const auto& [rules, table] : ruleSets)
        if (!table.empty()) played.push_back(rules);
    return played;
}

namespace {

json toJson(const LevelTable& table) {
    json levels = json::object();
    for (const auto& [name, s] : table)
        levels[name] = {{"matches_played", s.matchesPlayed},
                        {"matches_won", s.matchesWon},
                        {"matches_lost", s.matchesLost},
                        {"hands_played", s.handsPlayed},
                        {"side", toJson(s.side)},
                        {"you", toJson(s.you)},
                        {"current_streak", s.currentStreak},
                        {"best_streak", s.bestStreak},
                        {"hints_used", s.hintsUsed}};
    return levels;
}

LevelTable levelsFromJson(const json& j) {
    LevelTable out;
    for (const auto& [name, s] : j.items()) {
        LevelStatistics& l = out[name];
        l.matchesPlayed = s.at("matches_played").get<long>();
        l.matchesWon = s.at("matches_won").get<long>();
        l.matchesLost = s.at("matches_lost").get<long>();
        l.handsPlayed = s.at("hands_played").get<long>();
        l.side = bidsFromJson(s.at("side"));
        l.you = bidsFromJson(s.at("you"));
        l.currentStreak = s.at("current_streak").get<int>();
        l.bestStreak = s.at("best_streak").get<int>();
        // Files written before hints were counted have none.
        l.hintsUsed = s.value("hints_used", 0L);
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
    if (!statistics.ruleSets.empty()) {
        json sets = json::object();
        for (const auto& [rules, table] : statistics.ruleSets) sets[rules] = toJson(table);
        j["rule_sets"] = sets;
    }
    j["last_match"] = lastMatch;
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
        out.levels = levelsFromJson(j.at("levels"));
        // Files written before there was a choice of rules have the original rules' only.
        if (j.contains("rule_sets"))
            for (const auto& [rules, table] : j.at("rule_sets").items()) {
                if (rules == Statistics::kOriginalRules)
                    return refuse("the original rules among the other rule sets");
                out.ruleSets[rules] = levelsFromJson(table);
            }
        out.lastMatchLevel = j.at("last_match").at("level").get<std::string>();
        out.lastMatchRules =
            j.at("last_match").value("rules", std::string(Statistics::kOriginalRules));
        out.lastMatchScores =
            j.at("last_match").at("scores").get<std::vector<std::array<int, 2>>>();
    } catch (const json::exception& e) {
        return refuse(e.what());
    }
    return out;
}
