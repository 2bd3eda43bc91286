// Test helper: the checks every hand history line must pass, whichever program wrote it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

// Checks each line (no events) and the numbering of matches and hands across the lines;
// returns how many lines ended a match.
inline int expectHistoryFormat(const std::vector<std::string>& lines) {
    // The hand number is raised before it is compared and goes back to zero after a line with a
    // result, so hands count from 1 in each match. A match that ends on its third hand gives hands
    // 1, 2, 3, and the next line must say match 2, hand 1.
    int match = 1, hand = 0, results = 0;
    for (const std::string& line : lines) {
        const auto j = nlohmann::json::parse(line);
        const std::vector<std::string> keys{
            "match",        "hand",  "dealer",   "deck",   "auction", "forced", "bidder", "bid",
            "seventh_card", "trump", "revealed", "tricks", "points",  "score",  "result"};
        std::vector<std::string> seen;
        // Both lists are sorted and compared whole, so an extra key fails just as a missing one
        // does, while the order in the line does not matter.
        for (auto it = j.begin(); it != j.end(); ++it) seen.push_back(it.key());
        std::sort(seen.begin(), seen.end());
        auto want = keys;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(seen, want) << "no events without --trace";
        EXPECT_EQ(j["match"], match);
        EXPECT_EQ(j["hand"], ++hand);
        EXPECT_GE(j["dealer"].get<int>(), 0);
        EXPECT_LE(j["dealer"].get<int>(), 2);
        // The set drops repeated names, so a size of 32 means 32 different cards.
        std::set<std::string> deck(j["deck"].begin(), j["deck"].end());
        EXPECT_EQ(deck.size(), 32u);
        for (const auto& a : j["auction"]) {
            EXPECT_TRUE(a["bid"] == 0 || (a["bid"] >= 16 && a["bid"] <= 28));
            EXPECT_EQ(a.size(), 2u);
        }
        if (j["forced"]) {
            EXPECT_EQ(j["bid"], 15);
            EXPECT_EQ(j["bidder"], j["dealer"]);
        }
        EXPECT_TRUE(std::set<std::string>({"heart", "spade", "diamond", "club"})
                        .count(j["trump"].get<std::string>()));
        // The trick checks below need all eight tricks, so a line with another count fails here
        // and its remaining checks are left out.
        if (j["tricks"].size() != 8u) {
            ADD_FAILURE() << "hand " << hand << " has " << j["tricks"].size() << " tricks";
            continue;
        }
        std::set<std::string> played;
        // The bidder leads the first trick, and after that the winner of each trick leads the
        // next.
        int leader = j["bidder"];
        for (const auto& t : j["tricks"]) {
            EXPECT_EQ(t["leader"], leader);
            EXPECT_EQ(t["plays"].size(), 4u);
            int seat = leader;
            for (const auto& p : t["plays"]) {
                EXPECT_EQ(p["seat"], seat);
                // Adding 3 modulo 4 steps one seat down, so a trick led by seat 1 runs 1, 0, 3, 2.
                seat = (seat + 3) % 4;
                played.insert(p["card"].get<std::string>());
            }
            leader = t["winner"];
        }
        // Eight tricks of four plays make 32 plays, so equality with the 32 deck names also rules
        // out a card played twice.
        EXPECT_EQ(played, deck);
        int points = 0;
        for (const auto& p : j["points"]) points += p.get<int>();
        EXPECT_EQ(points, 28);
        EXPECT_EQ(j["score"].size(), 2u);
        // Null means the trump was not revealed in this hand, otherwise the trick is numbered from
        // 1.
        if (!j["revealed"].is_null()) {
            EXPECT_GE(j["revealed"]["trick"].get<int>(), 1);
            EXPECT_LE(j["revealed"]["trick"].get<int>(), 8);
        }
        if (!j["result"].is_null()) {
            ++results;
            EXPECT_TRUE(j["result"] == "Congrats! You won" || j["result"] == "Sorry! You Lost!");
            ++match;
            hand = 0;
        }
    }
    return results;
}
