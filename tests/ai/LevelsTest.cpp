// The levels on hand-made positions where the right card is clear, the good level's bidding,
// and honesty: a level sees only the seat's view, so two deals that look the same from a
// seat give the same decisions with the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CardCodes.h"
#include "HandInPlay.h"
#include "ai/Classic.h"
#include "ai/Level.h"
#include "ai/RandomSource.h"
#include "ai/TableState.h"
#include "rules/Deal.h"
#include "rules/FollowSuit.h"

namespace {

using namespace rules;

struct Position {
    const char* what;
    std::vector<const char*> hand;   // seat 0's eight cards
    int leader;                      // of the first trick
    std::vector<const char*> trick;  // played so far, the leader's first
    int bidder;
    std::optional<Suit>
        revealed;  // revealed before seat 0 plays (by the seat that could not follow)
    int revealedBy;
    std::vector<const char*> right;  // any of these is right
};

ai::SeatView viewOf(const Position& p) {
    ai::SeatView v;
    v.seat = 0;
    for (const char* code : p.hand) v.hand.push_back(c(code));
    v.record.bidder = p.bidder;
    v.record.bid = 16;
    v.record.current = Trick(p.leader);
    for (std::size_t i = 0; i < p.trick.size(); ++i) {
        if (p.revealed && v.record.current.nextSeat() == p.revealedBy)
            v.record.reveal(*p.revealed, p.revealedBy);
        v.record.play(c(p.trick[i]));
    }
    if (p.revealed && !v.record.trumpRevealed()) v.record.reveal(*p.revealed, p.revealedBy);
    v.trump = v.record.trump;
    return v;
}

const Position kPositions[] = {
    {"feed the partner's winning trick",
     {"AH", "KH", "7S", "8S", "QD", "KD", "7C", "8C"},
     3,
     {"7H", "JH", "8H"},
     1,
     {},
     -1,
     {"AH"}},
    {"do not trump the partner's winning trick",
     {"TS", "8S", "QD", "KD", "7C", "8C", "QC", "KS"},
     3,
     {"7H", "JH", "8H"},
     1,
     Suit::Club,
     0,
     {"TS", "8S", "QD", "KD", "KS"}},
    {"win cheaply: the lowest trump takes the opponent's point trick",
     {"7C", "JC", "8S", "KS", "8D", "QD", "KD", "7D"},
     3,
     {"AH", "7H", "9H"},
     1,
     Suit::Club,
     0,
     {"7C"}},
    {"keep the master card, discard a card without points",
     {"JD", "9D", "8C", "QD", "KC", "7D", "8D", "TC"},
     3,
     {"AS", "7S", "9H"},
     2,
     Suit::Heart,
     1,
     {"8C", "QD", "KC", "7D", "8D"}},
    {"give nothing to an opponent's trick that cannot be won",
     {"TH", "KH", "7S", "8S", "QD", "KD", "7C", "8C"},
     1,
     {"JH"},
     1,
     {},
     -1,
     {"KH"}},
};

class LevelPositions : public ::testing::TestWithParam<ai::Level> {};

TEST_P(LevelPositions, PlayTheClearCard) {
    for (const Position& p : kPositions) {
        const ai::SeatView view = viewOf(p);
        ai::SeededRandom random(7);
        const Card played = ai::chooseCard(GetParam(), view, random);
        ASSERT_TRUE(view.legal().contains(played)) << p.what;
        bool right = false;
        for (const char* code : p.right) right |= played == c(code);
        EXPECT_TRUE(right) << p.what << ": played " << cardName(played);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPositions,
                         ::testing::Values(ai::Level::Good, ai::Level::Strong),
                         [](const auto& info) { return std::string(ai::levelName(info.param)); });

TEST(GoodBidding, FromTheHandAndNotOverThePartnerWithoutAReason) {
    const std::vector<Card> strong{c("JH"), c("9H"), c("AH"), c("JS")};
    const std::vector<Card> weak{c("7H"), c("8S"), c("QD"), c("KC")};
    const ai::SeatView opener{1, strong, {}, {}};
    ai::SeededRandom random(1);
    EXPECT_GE(ai::chooseBid(ai::Level::Good, opener, random), kLowestBid);
    EXPECT_EQ(ai::chooseBid(ai::Level::Good, {1, weak, {}, {}}, random), kPass);
    EXPECT_EQ(ai::chooseTrump(ai::Level::Good, opener, random), Suit::Heart);
    // The partner (seat 3) bid 19: the same strong hand only goes on with points to spare,
    // and never bids what it would not bid over an opponent.
    ai::SeatView overPartner = opener;
    overPartner.record.auction = {{3, 19}};
    ai::SeatView overOpponent = opener;
    overOpponent.record.auction = {{2, 19}};
    const int partnerBid = ai::chooseBid(ai::Level::Good, overPartner, random);
    const int opponentBid = ai::chooseBid(ai::Level::Good, overOpponent, random);
    EXPECT_TRUE(partnerBid == kPass || partnerBid == 20);
    EXPECT_TRUE(opponentBid == kPass || opponentBid == 20);
    EXPECT_LE(partnerBid, opponentBid);
    ai::SeatView atTop = opener;
    atTop.record.auction = {{2, kHighestBid}};
    EXPECT_EQ(ai::chooseBid(ai::Level::Good, atTop, random), kPass);
}

TEST(Honesty, TheViewHoldsNoOtherSeatsCardsAndLookalikeDealsGetTheSameDecisions) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const ai::TableState a = handInPlay(seed, 2 + int(seed % 3));
        const int seat = a.record.toPlay();
        // Another deal that looks the same from `seat`: two other seats swap a card.
        ai::TableState b = a;
        const int x = (seat + 1) % 4, y = (seat + 2) % 4;
        std::swap(b.hands[std::size_t(x)].front(), b.hands[std::size_t(y)].back());
        ASSERT_NE(a.hands, b.hands);

        const ai::SeatView va = ai::seatViewOf(a, seat);
        const ai::SeatView vb = ai::seatViewOf(b, seat);
        EXPECT_EQ(va, vb);
        const CardSet seen = va.handSet() | va.record.played();
        for (int other = 0; other < kSeats; ++other) {
            if (other == seat) continue;
            for (Card hidden : a.hands[std::size_t(other)])
                EXPECT_FALSE(seen.contains(hidden)) << "the view holds " << cardName(hidden);
        }
        EXPECT_EQ(va.trump.has_value(), a.record.trumpRevealed() || seat == a.record.bidder);

        for (ai::Level level : {ai::Level::Classic, ai::Level::Good, ai::Level::Strong}) {
            ai::SeededRandom ra(99), rb(99);
            EXPECT_EQ(ai::chooseCard(level, va, ra), ai::chooseCard(level, vb, rb))
                << ai::levelName(level) << " seed " << seed;
        }
    }
}

}  // namespace
