// The strong level's turn choices: asking for the hidden trump where a ruff takes the
// opponents' points and not over the partner's trick, a card of the trump's suit played on
// without asking counted as the discard it is, the same answer for the same view whatever
// came before, and the Pair declared where it can change the score and kept where it cannot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardCodes.h"
#include "HandInPlay.h"
#include "ai/Level.h"
#include "ai/RandomSource.h"
#include "ai/TableState.h"
#include "rules/FollowSuit.h"

namespace {

using namespace rules;

// Seat 0, the bidder with hearts as its hidden trump, cannot follow the trick so far.
ai::SeatView hiddenTrumpView(const std::vector<const char*>& hand, int leader,
                             const std::vector<const char*>& trick) {
    ai::SeatView v;
    v.seat = 0;
    for (const char* code : hand) v.hand.push_back(c(code));
    v.record.rules.trumpShown = TrumpShownRule::OnRequest;
    v.record.dealer = 3;
    v.record.auction = {{0, 17}, {1, kPass}, {2, kPass}, {3, kPass}};
    v.record.bidder = 0;
    v.record.bid = 17;
    v.record.current = Trick(leader);
    for (const char* code : trick) v.record.play(c(code));
    v.trump = Suit::Heart;
    EXPECT_EQ(v.record.toPlay(), 0);
    return v;
}

struct AskCase {
    const char* what;
    std::vector<const char*> hand;
    int leader;
    std::vector<const char*> trick;
    bool asks;
};

class StrongAsksForTrump : public ::testing::TestWithParam<AskCase> {};

TEST_P(StrongAsksForTrump, WhereTheRuffPays) {
    const AskCase& a = GetParam();
    const ai::SeatView view = hiddenTrumpView(a.hand, a.leader, a.trick);
    ASSERT_TRUE(mayAskForTrump(view.record, view.handSet()));
    EXPECT_EQ(ai::chooseAskForTrump(ai::Level::Strong, view), a.asks) << a.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrongAsksForTrump,
    ::testing::Values(AskCase{"the opponents' Jack and Nine are taken by the Seven of trumps",
                              {"7H", "8H", "AS", "KS", "QD", "KD", "8D", "7S"},
                              3,
                              {"JC", "7C", "9C"},
                              true},
                      AskCase{"the partner's Jack holds the trick: the Ace of spades feeds it",
                              {"7H", "8H", "AS", "KS", "QD", "KD", "8D", "7S"},
                              2,
                              {"JC", "7C"},
                              false}),
    [](const auto& info) { return std::to_string(info.index); });

// Not asked for, the Jack of the hidden trump would only be a discard giving the opponents
// its 3 points: the strong level keeps it.
TEST(StrongPlaysOn, ACardOfTheHiddenTrumpIsNoRuff) {
    const ai::SeatView view =
        hiddenTrumpView({"JH", "7S", "8S", "QD", "KD", "8D", "7D", "QS"}, 3, {"TC", "7C", "9C"});
    ai::SeededRandom random(3);
    EXPECT_NE(ai::chooseCard(ai::Level::Strong, view, random), c("JH"));
}

// The table asks before the card is thought of and again as it is played: the same view gets
// the same answer, whatever was asked in between and however the table's chance stands.
TEST(StrongAsksForTrump, OneViewOneAnswer) {
    std::vector<ai::SeatView> views;
    for (std::uint64_t seed = 1; views.size() < 12 && seed < 400; ++seed) {
        ai::TableState s = handInPlay(seed, int(seed % 3));
        s.record.rules.trumpShown = TrumpShownRule::OnRequest;
        s.record.revealedBy = -1;
        s.record.revealedInTrick = -1;
        s.record.trump.reset();
        // Find a seat that could ask in this trick: the first that cannot follow.
        while (!s.record.current.complete() && s.record.current.size() < 3) {
            const int seat = s.record.toPlay();
            const ai::SeatView v = ai::seatViewOf(s, seat);
            if (mayAskForTrump(v.record, v.handSet())) {
                views.push_back(v);
                break;
            }
            if (s.record.current.empty() && !s.record.tricks.empty()) break;
            const Card played = *v.legal().begin();
            auto& hand = s.hands[std::size_t(seat)];
            hand.erase(std::find(hand.begin(), hand.end(), played));
            s.record.play(played);
        }
    }
    ASSERT_GE(views.size(), 6u);
    std::vector<bool> first;
    for (const ai::SeatView& v : views)
        first.push_back(ai::chooseAskForTrump(ai::Level::Strong, v));
    for (std::size_t i = views.size(); i-- > 0;)
        EXPECT_EQ(ai::chooseAskForTrump(ai::Level::Strong, views[i]), first[i]) << "view " << i;
}

struct PairCase {
    const char* what;
    int bid;  // seat 1's, against seat 0's side, which has taken 5 points already
    bool declares;
};

class StrongPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(StrongPair, WhereItCanChangeTheScore) {
    const PairCase& p = GetParam();
    ai::SeatView v;
    v.seat = 0;
    v.record.rules.pair = true;
    v.record.dealer = 0;
    v.record.auction = {{1, p.bid}, {2, kPass}, {3, kPass}, {0, kPass}};
    v.record.bidder = 1;
    v.record.bid = p.bid;
    v.record.startPlay();
    // Trick 1: seat 0, out of spades, shows the trump and throws a diamond; the partner's Jack
    // takes the bidder's Nine. Trick 2 is led by the partner.
    v.record.play(c("9S"));
    v.record.reveal(Suit::Heart, 0);
    for (const char* code : {"7D", "7S", "JS"}) v.record.play(c(code));
    for (const char* code : {"8C", "QC"}) v.record.play(c(code));
    ASSERT_EQ(v.record.toPlay(), 0);
    for (const char* code : {"KH", "QH", "8H", "8D", "QD", "KD", "7C"}) v.hand.push_back(c(code));
    v.trump = v.record.trump;
    ASSERT_TRUE(mayDeclarePair(v.record, v.handSet()));
    EXPECT_EQ(ai::choosePair(ai::Level::Strong, v), p.declares) << p.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, StrongPair,
                         ::testing::Values(PairCase{"24 is lost already: 28 changes nothing", 24,
                                                    false},
                                           PairCase{"18 may be made: 22 may not", 18, true}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
