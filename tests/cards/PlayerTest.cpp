// The seat record's points and trick cards, and the computer seat's bid and trump choice.
#include <gtest/gtest.h>

#include <map>

#include "CardFixture.h"
#include "players/Player.h"

namespace {

// The seat holds pointers to cards made by f, so callers declare the factory first and let it
// outlive the player.
Player seatWith(CardFactory& f, const std::vector<std::string>& codes) {
    Player p(1, "Zarazo");
    for (eng::Node* c : f.hand(codes)) p.addCard(c);
    return p;
}

TEST(PlayerRecord, PointsOfWonTricks) {
    CardFactory f;
    Player p(0, "You");
    EXPECT_EQ(p.getCurrentPoints(), 0);
    CardList trick = f.hand({"JH", "9S", "AD", "TC"});
    p.takeTheTrick(trick);
    // Emptying the caller's list must not affect the seat, which keeps its own record of the
    // cards. The 7 points are Jack 3, Nine 2, Ace 1 and Ten 1.
    trick.clear();
    EXPECT_EQ(p.trickCards().size(), 4u);
    EXPECT_EQ(p.getCurrentPoints(), 7);
    p.takeTheTrick(f.hand({"KH", "QS", "8D", "7C"}));
    EXPECT_EQ(p.getCurrentPoints(), 7);
    // Index 4 is the first card of the second trick, so tricks are appended in the order they were
    // won.
    EXPECT_EQ(p.trickCards()[4]->name(), "KH");
}

TEST(PlayerRecord, HandingBackTheTricksStartsTheCountAgain) {
    CardFactory f;
    Player p(2, "Ranjana");
    const CardList first = f.hand({"JH", "9S", "AD", "TC"});
    p.takeTheTrick(first);
    EXPECT_EQ(p.handBackTricks(), first);
    EXPECT_TRUE(p.trickCards().empty());
    EXPECT_EQ(p.getCurrentPoints(), 0);
    // The next hand's first trick counts alone.
    p.takeTheTrick(f.hand({"JS", "KH", "8D", "7C"}));
    // Only the Jack counts here, giving 3. A total of 10 would mean that the 7 points handed back
    // were still included.
    EXPECT_EQ(p.getCurrentPoints(), 3);
    EXPECT_EQ(p.trickCards().size(), 4u);
}

TEST(PlayerRecord, HandKeepsDealOrder) {
    CardFactory f;
    Player p = seatWith(f, {"KD", "7H", "JS", "AC"});
    EXPECT_EQ(codesOf(p.getCards()), (std::vector<std::string>{"KD", "7H", "JS", "AC"}));
    // Removing a card that the hand does not hold changes nothing.
    p.removeCard(f.make("9H"));
    EXPECT_EQ(p.getCards().size(), 4u);
    p.removeCard(p.getCards()[1]);
    EXPECT_EQ(codesOf(p.getCards()), (std::vector<std::string>{"KD", "JS", "AC"}));
}

// One row of the bid table: highestBid is the bid to beat, and a bid of 0 means the seat makes
// none.
struct FixedBid {
    std::vector<std::string> hand;
    int highestBid;
    int bid;
};

TEST(Bidding, FixedRules) {
    const FixedBid cases[] = {
        {{"9H", "9S", "KD", "QC"}, 16, 17}, {{"9H", "9S", "KD", "QC"}, 17, 0},
        {{"AH", "KS", "QD", "TC"}, 0, 17},  {{"AH", "AS", "KD", "TC"}, 0, 0},
        {{"JH", "TS", "TD", "KC"}, 0, 0},   {{"JH", "JS", "7D", "8C"}, 19, 0},
        {{"9H", "7S", "8D", "KC"}, 19, 0},  {{"AH", "KS", "QD", "TC"}, 25, 0},
    };
    for (const FixedBid& c : cases) {
        CardFactory f;
        f.world.random().seed(5);
        Player p = seatWith(f, c.hand);
        // Repeating the call shows that the answer stays the same from one call to the next. With
        // 19 as the bid to beat, even a hand that draws at random must answer 0, as its range ends
        // at 19.
        for (int i = 0; i < 20; ++i) EXPECT_EQ(p.getBidAmount(c.highestBid), c.bid);
    }
}

// Counts the answers over many calls of a seat with the given hand.
std::map<int, int> drawBids(const std::vector<std::string>& hand, int highestBid, int calls) {
    CardFactory f;
    // A fixed seed makes the counts repeatable, so the tolerances in the tests below give the same
    // verdict on each run.
    f.world.random().seed(29);
    Player p = seatWith(f, hand);
    std::map<int, int> counts;
    for (int i = 0; i < calls; ++i) ++counts[p.getBidAmount(highestBid)];
    return counts;
}

TEST(Bidding, RandomRuleDrawsUniformlyFromSixteenToNineteen) {
    const int calls = 8000;
    // The second hand also holds two Nines, which in the fixed table bid 17 without two Jacks
    // beside them. Here the answer must still be drawn at random.
    for (const auto& hand : {std::vector<std::string>{"JH", "JS", "7D", "8C"},
                             std::vector<std::string>{"JH", "JS", "9D", "9C"}}) {
        auto counts = drawBids(hand, 0, calls);
        // Check the size before reading single counts, because operator[] on a map adds an entry
        // for a missing key.
        ASSERT_EQ(counts.size(), 4u);
        for (int bid = 16; bid <= 19; ++bid)
            EXPECT_NEAR(counts[bid] / double(calls), 0.25, 0.03) << bid;
    }
}

// Of the four equally likely draws 16 to 19, only 19 beats 18. The other three turn into 0, so
// about 2000 of 8000 calls bid and 6000 do not.
TEST(Bidding, RandomRuleAboveEighteenBidsAQuarterOfTheTime) {
    const int calls = 8000;
    auto counts = drawBids({"9H", "7S", "KD", "QC"}, 18, calls);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[19] / double(calls), 0.25, 0.03);
    EXPECT_NEAR(counts[0] / double(calls), 0.75, 0.03);
}

TEST(Bidding, RandomRuleNeverAnswersAtOrBelowTheHighestBid) {
    auto counts = drawBids({"JH", "JS", "7D", "8C"}, 17, 2000);
    for (const auto& [bid, n] : counts) EXPECT_TRUE(bid == 0 || bid == 18 || bid == 19) << bid;
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[19], 0);
}

struct TrumpCase {
    std::vector<std::string> hand;
    Card::SUIT trump;
};

TEST(TrumpChoice, LongestSuitThenPointsThenTopCard) {
    using S = Card::SUIT;
    // The first row shows that length comes before points: two hearts worth nothing win over the
    // single Jack of Diamonds with its 3 points.
    const TrumpCase cases[] = {
        {{"7H", "8H", "9S", "JD"}, S::Heart},   {{"7C", "8C", "KC", "QC"}, S::Club},
        {{"7H", "8H", "JS", "9S"}, S::Spade},    // two each: the spades hold 5 points
        {{"7D", "JD", "AC", "TC"}, S::Diamond},  // 3 points beat 2
        {{"QH", "8H", "8C", "KC"}, S::Club},     // no points: the King of Clubs beats the Queen
        {{"8H", "7H", "7S", "8S"}, S::Heart},    // dead level: the first suit counted
        {{"7H", "KS", "9D", "8C"}, S::Diamond},  // one of each: the Nine's suit
        {{"AH", "TS", "QD", "KC"}, S::Heart},    // one of each, Ace and Ten level: Ace is stronger
    };
    for (const TrumpCase& c : cases) {
        CardFactory f;
        Player p = seatWith(f, c.hand);
        EXPECT_EQ(p.getTrumpSuit(), c.trump) << c.hand[0];
    }
}

}  // namespace
