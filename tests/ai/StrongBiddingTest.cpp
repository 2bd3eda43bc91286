// The strong level's bids and trump: it bids from its four cards and what the opponents'
// answers say of theirs (a second opponent who bids leaves less for its side); the trump is
// the suit its cards are worth most with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardCodes.h"
#include "ai/Level.h"

namespace {

using namespace rules;

struct BidCase {
    const char* what;
    std::vector<const char*> hand;  // seat 0's four cards
    int dealer;
    std::vector<Bid> auction;
    int bid;  // the answer, kPass for a pass
};

class StrongBids : public ::testing::TestWithParam<BidCase> {};

ai::SeatView viewOf(const BidCase& b) {
    ai::SeatView view;
    view.seat = 0;
    for (const char* code : b.hand) view.hand.push_back(c(code));
    view.record.dealer = b.dealer;
    view.record.auction = b.auction;
    return view;
}

TEST_P(StrongBids, FromTheCardsAndTheOpponentsAnswers) {
    const BidCase& b = GetParam();
    ai::SeededRandom random(1);
    EXPECT_EQ(ai::chooseBid(ai::Level::Strong, viewOf(b), random), b.bid) << b.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrongBids,
    ::testing::Values(
        BidCase{"the four best hearts open", {"JH", "9H", "AH", "TH"}, 1, {}, 16},
        BidCase{"two Jacks and an Ace go on over one opponent's 18",
                {"JD", "8C", "AH", "JS"},
                0,
                {{0, 16}, {3, kPass}, {2, kPass}, {1, 18}},
                19},
        BidCase{"but not when both opponents have bid",
                {"JD", "8C", "AH", "JS"},
                0,
                {{0, 16}, {3, 17}, {2, kPass}, {1, 18}},
                kPass},
        BidCase{"nothing is ever a bid at 28", {"JH", "9H", "AH", "TH"}, 1, {{1, 28}}, kPass}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(StrongTrump, TheSuitTheCardsAreWorthMostWith) {
    struct TrumpCase {
        std::vector<const char*> hand;
        Suit trump;
    };
    for (const TrumpCase& t : {TrumpCase{{"JH", "9H", "AH", "7S"}, Suit::Heart},
                               TrumpCase{{"7H", "JC", "9C", "TC"}, Suit::Club},
                               TrumpCase{{"8D", "JS", "9S", "QD"}, Suit::Spade}}) {
        ai::SeatView view;
        view.seat = 1;
        for (const char* code : t.hand) view.hand.push_back(c(code));
        view.record.auction = {{1, 16}, {0, kPass}, {3, kPass}, {2, kPass}};
        view.record.bidder = 1;
        view.record.bid = 16;
        ai::SeededRandom random(1);
        EXPECT_EQ(ai::chooseTrump(ai::Level::Strong, view, random), t.trump)
            << cardName(view.hand.front());
    }
}

}  // namespace
