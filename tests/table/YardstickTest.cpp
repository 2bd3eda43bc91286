// The double-dummy yardstick over history lines: a hand played perfectly throughout loses
// nothing, one card off the best loses exactly what the solver says it gives away, bids are
// counted as makeable and made, and a line that is not a played hand is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "ai/RandomSource.h"
#include "ai/Solver.h"
#include "rules/FollowSuit.h"
#include "table/Yardstick.h"

namespace {

using namespace rules;
using Json = nlohmann::ordered_json;

// A random deal played out, every card the solver's best for its seat except at decision
// `offAt` (counting decisions with a choice), where the worst card is played; `lost` gets
// what that card gave away, `place` its place in the trick (0: the lead).
Json playedHand(std::uint64_t seed, int offAt, int* lost, int* place = nullptr) {
    ai::SeededRandom r(seed);
    std::vector<Card> pack;
    for (int i = 0; i < kDeckSize; ++i) pack.push_back(Card::fromIndex(i));
    // Fisher-Yates shuffle from the top down. It needs the upper bound of range to be exclusive:
    // at i = 31 an index of 32 would fall outside the pack. The same seed must give the same deal,
    // since the tests replay a seed with different offAt values.
    for (int i = kDeckSize - 1; i > 0; --i)
        std::swap(pack[std::size_t(i)], pack[std::size_t(r.range(0, i + 1))]);
    ai::Deal d;
    d.trump = Suit::Spade;
    // Seat 3 leads the first trick; later tricks are led by the previous winner.
    d.current = Trick(3);
    for (int s = 0; s < kSeats; ++s)
        for (int k = 0; k < kHandSize; ++k)
            d.hands[std::size_t(s)].insert(pack[std::size_t(s * 8 + k)]);
    ai::Solver solver;
    Json j = {{"bidder", 1}, {"bid", 18}, {"forced", false}, {"trump", "spade"}};
    Json tricks = Json::array();
    std::array<int, 4> points{};
    int decision = 0;
    *lost = 0;
    for (int t = 0; t < kHandSize; ++t) {
        Json plays = Json::array();
        for (int i = 0; i < kSeats; ++i) {
            const int seat = d.current.nextSeat();
            const CardSet legal = legalPlays(d.hands[std::size_t(seat)], d.current);
            // Points still to be won: the trick on the table plus all four hands, taken before the
            // card is played. Finished tricks are left out.
            int rest = d.current.cards().points();
            for (CardSet h : d.hands) rest += h.points();
            Card best = *legal.begin(), worst = best;
            // Starting values outside the range of real results, so the first legal card replaces
            // both. The strict comparisons below keep the earlier card on a tie.
            int bestValue = -1, worstValue = 100;
            for (Card c : legal) {
                const int v = solver.ourPointsAfter(d, c);
                // The solver counts for one side only, so the other side's result is the
                // remainder: with 20 points left and v = 12, a card of theirs is worth 8.
                const int mine = isOurSide(seat) ? v : rest - v;
                if (mine > bestValue) bestValue = mine, best = c;
                if (mine < worstValue) worstValue = mine, worst = c;
            }
            Card chosen = best;
            // The short circuit leaves decision alone when only one card is legal, so forced cards
            // are not numbered. An offAt of -1 never matches and gives perfect play.
            if (legal.size() >= 2 && decision++ == offAt) {
                chosen = worst;
                *lost = bestValue - worstValue;
                if (place) *place = i;
            }
            d.hands[std::size_t(seat)].erase(chosen);
            d.current.add(chosen);
            plays.push_back({{"seat", seat}, {"card", std::string(cardName(chosen))}});
        }
        // The winner must be read before the trick is replaced below, where it becomes the next
        // leader.
        const int winner = trickWinner(d.current, d.trump);
        points[std::size_t(winner)] += d.current.cards().points();
        tricks.push_back({{"leader", d.current.leader()}, {"plays", plays}, {"winner", winner}});
        d.current = Trick(winner);
    }
    j["tricks"] = tricks;
    j["points"] = points;
    return j;
}

TEST(Yardstick, PerfectPlayLosesNothingAndOneWorseCardLosesWhatItGaveAway) {
    for (std::uint64_t seed : {1, 2, 3, 4, 5}) {
        int lost = 0;
        std::string error;
        const Yardstick perfect = measureHand(playedHand(seed, -1, &lost).dump(), &error);
        ASSERT_EQ(error, "");
        const long decisions = perfect.sides[0].decisions + perfect.sides[1].decisions;
        // Guards the zero below from passing merely because hardly anything was measured.
        EXPECT_GT(decisions, 8) << "seed " << seed;
        EXPECT_EQ(perfect.sides[0].lossTotal + perfect.sides[1].lossTotal, 0) << "seed " << seed;

        // Should a hand have too few decisions to reach offAt, lost stays 0 and place stays -1,
        // and the checks below still hold.
        for (int offAt : {0, 5, 12, 13, 14}) {
            int place = -1;
            const Yardstick y = measureHand(playedHand(seed, offAt, &lost, &place).dump(), &error);
            ASSERT_EQ(error, "");
            // Play after the bad card is again the best for the new position, so nothing further
            // is lost. The sides are summed because either may have played it.
            EXPECT_EQ(y.sides[0].lossTotal + y.sides[1].lossTotal, lost)
                << "seed " << seed << ", off at decision " << offAt;
            EXPECT_EQ(y.sides[0].bigLosses + y.sides[1].bigLosses, lost >= 3 ? 1 : 0);
            // The loss is counted at the place in the trick where the card was played.
            long placed = 0;
            for (int p = 0; p < kSeats; ++p) {
                const long at =
                    y.sides[0].placeLoss[std::size_t(p)] + y.sides[1].placeLoss[std::size_t(p)];
                EXPECT_EQ(at, p == place ? lost : 0) << "seed " << seed << ", place " << p;
                placed += y.sides[0].placeDecisions[std::size_t(p)] +
                          y.sides[1].placeDecisions[std::size_t(p)];
            }
            EXPECT_EQ(placed, y.sides[0].decisions + y.sides[1].decisions);
        }
    }
}

TEST(Yardstick, TheBidIsMakeableWhenTheBiddersSideTakesItWithPerfectPlay) {
    int lost = 0;
    Json hand = playedHand(7, -1, &lost);
    // The bidder is seat 1, so its side is seats 1 and 3.
    const int taken = hand["points"][1].get<int>() + hand["points"][3].get<int>();
    // taken and taken + 1 straddle the limit: with 17 points taken, a bid of 17 is made and 18 is
    // not. Both sides played perfectly, so makeable and made must agree.
    for (int bid : {16, taken, taken + 1, 28}) {
        hand["bid"] = bid;
        const Yardstick y = measureHand(hand.dump(), nullptr);
        EXPECT_EQ(y.sides[1].bids, 1);
        EXPECT_EQ(y.sides[1].bidsMakeable, taken >= bid ? 1 : 0) << "bid " << bid;
        EXPECT_EQ(y.sides[1].bidsMade, taken >= bid ? 1 : 0) << "bid " << bid;
        EXPECT_EQ(y.sides[0].bids, 0);
    }
    hand["forced"] = true;
    EXPECT_EQ(measureHand(hand.dump(), nullptr).sides[1].bids, 0) << "a forced bid is no choice";
}

TEST(Yardstick, ALineThatIsNotAPlayedHandIsNamed) {
    int lost = 0;
    Json cut = playedHand(3, -1, &lost);
    // Drops the last trick, leaving seven.
    cut["tricks"].erase(7);
    Json twice = playedHand(3, -1, &lost);
    // The second trick now opens with the card that led the first. A repeated card gets the same
    // message as an unknown one.
    twice["tricks"][1]["plays"][0]["card"] = twice["tricks"][0]["plays"][0]["card"];
    // The valid first line shows that the error names the failing line, counted from 1.
    std::istringstream in(playedHand(4, -1, &lost).dump() + "\n" + cut.dump() + "\n");
    std::string error;
    measureHistory(in, 2, &error);
    EXPECT_EQ(error, "line 2: not eight tricks");
    measureHand(twice.dump(), &error);
    EXPECT_EQ(error, "a card that is not one of the deck's");
    measureHand("{\"tricks\":", &error);
    EXPECT_NE(error, "");
}

}  // namespace
