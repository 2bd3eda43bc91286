// The pure rules on hand-made cases: card values and names, card sets, the trick winner,
// the follow-suit rule, the hand's score and the match result, the deal and the record.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

#include "CardCodes.h"
#include "rules/Auction.h"
#include "rules/Card.h"
#include "rules/CardSet.h"
#include "rules/Deal.h"
#include "rules/FollowSuit.h"
#include "rules/PublicRecord.h"
#include "rules/Scoring.h"
#include "rules/Trick.h"

namespace {

using namespace rules;

// Takes the cards in play order. The seats are not given: the trick derives them, counting down
// from the leader and wrapping from 0 to 3.
Trick trick(int leader, std::initializer_list<const char*> codes) {
    Trick t(leader);
    for (const char* code : codes) t.add(c(code));
    return t;
}

TEST(RulesCard, PointsNamesAndOrderWithinASuit) {
    int all = 0;
    for (int i = 0; i < kDeckSize; ++i) {
        const Card card = Card::fromIndex(i);
        all += card.points();
        EXPECT_EQ(cardFromName(cardName(card)), card);
    }
    EXPECT_EQ(all, kAllPoints);
    EXPECT_EQ(CardSet::all().points(), kAllPoints);
    // Jack 3, Nine 2, Ace 1 and Ten 1 make 7 per suit, and the other four cards count nothing.
    EXPECT_EQ(CardSet::ofSuit(Suit::Club).points(), 7);
    EXPECT_EQ(c("JH").points(), 3);
    EXPECT_EQ(c("9S").points(), 2);
    EXPECT_EQ(c("AD").points() + c("TC").points(), 2);
    EXPECT_EQ(cardSet({"KH", "QH", "8H", "7H"}).points(), 0);
    EXPECT_EQ(cardName(c("TC")), "club_10");
    EXPECT_EQ(cardName(c("AH")), "heart_ace");
    EXPECT_EQ(cardName(c("QS")), "spade_queen");
    // A known suit with an unknown rank gives an empty result, so callers must test it before
    // using the card.
    EXPECT_EQ(cardFromName("heart_11"), std::nullopt);
    // Strongest first: Jack, Nine, Ace, Ten, King, Queen, Eight, Seven.
    std::string order;
    const CardSet hearts = CardSet::ofSuit(Suit::Heart);
    // The name is added before the loop's last clause erases that card, so both calls of highest()
    // see the same card.
    for (CardSet rest = hearts; !rest.empty(); rest.erase(rest.highest()))
        order += cardName(rest.highest()) + " ";
    EXPECT_EQ(order,
              "heart_jack heart_9 heart_ace heart_10 heart_king heart_queen heart_8 heart_7 ");
}

TEST(RulesCardSet, SuitsIterationAndExtremes) {
    const CardSet hand = cardSet({"7H", "JH", "9S", "AC"});
    EXPECT_EQ(hand.size(), 4);
    EXPECT_EQ(hand.inSuit(Suit::Heart), cardSet({"7H", "JH"}));
    EXPECT_FALSE(hand.hasSuit(Suit::Diamond));
    EXPECT_EQ(hand.inSuit(Suit::Heart).highest(), c("JH"));
    EXPECT_EQ(hand.inSuit(Suit::Heart).lowest(), c("7H"));
    // A set drops repeats, so a size of 4 shows that the iteration reached four different cards.
    std::set<int> seen;
    for (Card card : hand) seen.insert(card.index());
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(hand - cardSet({"JH"}), cardSet({"7H", "9S", "AC"}));
}

struct TrickCase {
    const char* what;
    int leader;
    // In play order from the leader. The list does not own its strings' array; that array lives as
    // long as the table because the struct is an aggregate, which a constructor taking the list
    // would change.
    std::initializer_list<const char*> cards;
    // Empty while the trump is hidden: then just the suit led can win.
    std::optional<Suit> trump;
    // A seat, not a place in the play order.
    int winner;
};

TEST(RulesTrick, WinnerTable) {
    // To trace a row, turn the winning place into a seat. In the second row seat 1 leads, so the
    // cards belong to seats 1, 0, 3, 2; both Jacks are off suit and neither is a diamond, so the
    // Eight in third place wins for seat 3.
    const TrickCase cases[] = {
        {"highest of the suit led, trump hidden", 0, {"7H", "JH", "AH", "9H"}, {}, 3},
        {"off-suit cards never win", 1, {"7H", "JS", "8H", "JC"}, Suit::Diamond, 3},
        {"any trump beats the suit led", 2, {"JH", "9H", "7C", "AH"}, Suit::Club, 0},
        {"the higher of two trumps", 0, {"AH", "9C", "JC", "TH"}, Suit::Club, 2},
        {"Jack of trumps beats Nine of trumps", 3, {"JS", "9S", "KS", "QS"}, Suit::Spade, 3},
        {"the suit led is trump", 1, {"8D", "AD", "7S", "TD"}, Suit::Diamond, 0},
        {"a King is the best of Seven, Eight and Queen", 0, {"7H", "KH", "QH", "8H"}, {}, 3},
    };
    for (const TrickCase& tc : cases) {
        Trick t(tc.leader);
        for (const char* code : tc.cards) t.add(c(code));
        EXPECT_EQ(trickWinner(t, tc.trump), tc.winner) << tc.what;
    }
    // Seats follow play order from the leader: 1, 0, 3, 2.
    const Trick t = trick(1, {"7H", "8H", "9H", "TH"});
    EXPECT_EQ(t[1].seat, 0);
    EXPECT_EQ(t[2].seat, 3);
    EXPECT_EQ(t[3].seat, 2);
    // winningPlay gives the place in the trick, here 1 for the Eight, whose seat is 0. It also
    // works on an unfinished trick.
    EXPECT_EQ(winningPlay(trick(1, {"7H", "8H"}), std::nullopt), 1);
}

TEST(RulesFollowSuit, MustFollowElseAnyCardAndTheRevealWhenHidden) {
    const CardSet hand = cardSet({"7H", "JH", "9S", "KD"});
    EXPECT_EQ(legalPlays(hand, Trick(0)), hand) << "leading: every card";
    EXPECT_EQ(legalPlays(hand, trick(1, {"AH"})), cardSet({"7H", "JH"}));
    EXPECT_EQ(legalPlays(hand, trick(1, {"AC"})), hand) << "no clubs: every card, trumps too";
    // The last argument tells whether the trump is already shown. A reveal needs all three: a card
    // led, none of its suit in hand, and a trump still hidden.
    EXPECT_FALSE(revealsTrump(hand, trick(1, {"AH"}), false));
    EXPECT_TRUE(revealsTrump(hand, trick(1, {"AC"}), false));
    EXPECT_FALSE(revealsTrump(hand, trick(1, {"AC"}), true)) << "already revealed";
    EXPECT_FALSE(revealsTrump(hand, Trick(0), false)) << "the leader never reveals";
}

TEST(RulesScoring, GamePointsAndMatchResult) {
    struct Case {
        int bidder, bid, taken;
        MatchScore before, after;
    };
    // Seats 0 and 2 score in the first number, 1 and 3 in the second. Reaching the bid exactly is
    // enough: 16 of 16 gains a point, 15 loses one. Taking all 28 gains two, so {2, 1} becomes {4,
    // 1}.
    const Case cases[] = {
        {1, 16, 16, {0, 0}, {0, 1}}, {1, 16, 15, {0, 0}, {0, -1}}, {3, 16, 28, {0, 0}, {0, 2}},
        {0, 28, 28, {2, 1}, {4, 1}}, {2, 15, 15, {0, 0}, {1, 0}},  {2, 15, 14, {-1, 3}, {-2, 3}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(scoreHand(k.before, k.bidder, k.bid, k.taken), k.after)
            << "seat " << k.bidder << " bid " << k.bid << " took " << k.taken;

    // Either side's score ends the match at 6 or -6, so 5 and -5 are the last values that
    // continue.
    EXPECT_EQ(matchResult({5, -5}), MatchResult::Continues);
    EXPECT_EQ(matchResult({-5, 5}), MatchResult::Continues);
    EXPECT_EQ(matchResult({6, 0}), MatchResult::WeWon);
    EXPECT_EQ(matchResult({7, 0}), MatchResult::WeWon);
    EXPECT_EQ(matchResult({-6, 0}), MatchResult::WeLost);
    EXPECT_EQ(matchResult({0, 6}), MatchResult::WeLost);
    EXPECT_EQ(matchResult({0, -6}), MatchResult::WeWon);
    EXPECT_EQ(matchResult({-6, -6}), MatchResult::WeLost) << "our fall is tested first";
}

TEST(RulesAuction, AllowedBidsAndTheEnd) {
    // The second argument is the highest bid so far, 0 when there is none. A new bid must exceed
    // it, while a pass is allowed at any height.
    EXPECT_TRUE(isAllowedBid(kPass, 20));
    EXPECT_TRUE(isAllowedBid(16, 0));
    EXPECT_FALSE(isAllowedBid(15, 0)) << "15 is only the dealer's forced bid";
    EXPECT_FALSE(isAllowedBid(20, 20));
    EXPECT_FALSE(isAllowedBid(29, 0));
    // The arguments are the passes in a row and the highest bid. Three passes end the auction with
    // or without a bid, and the highest bid ends it with no pass at all.
    EXPECT_TRUE(auctionContinues(2, 17));
    EXPECT_FALSE(auctionContinues(3, 17));
    EXPECT_FALSE(auctionContinues(3, 0)) << "three passes from the start: the dealer is held";
    EXPECT_FALSE(auctionContinues(0, kHighestBid));
}

TEST(RulesDeal, EachHalfFromTheSixteenthCardToSeatsInTurn) {
    Deck deck;
    // With the deck in index order a card's index is its position, so the hands below can be
    // checked as positions.
    for (int i = 0; i < kDeckSize; ++i) deck[std::size_t(i)] = Card::fromIndex(i);
    const DealtHands hands = dealHands(deck);
    // Seat s is dealt positions 15-s, 11-s, 7-s, 3-s, then 31-s, 27-s, 23-s, 19-s.
    for (int seat = 0; seat < kSeats; ++seat)
        for (int j = 0; j < kHandSize; ++j) {
            // For example, seat 3's sixth card has j = 5, which gives 31 - 3 - 4 = 24.
            const int pos = j < 4 ? 15 - seat - 4 * j : 31 - seat - 4 * (j - 4);
            EXPECT_EQ(hands[std::size_t(seat)][std::size_t(j)].index(), pos);
        }
}

TEST(RulesPublicRecord, PlaysCompleteTricksRevealsAndVoids) {
    PublicRecord r;
    r.bidder = 1;
    r.bid = 17;
    // The bidder must be set before this call, since play starts with that seat.
    r.startPlay();
    EXPECT_EQ(r.toPlay(), 1);
    // Plays name no seat; the record gives them to 1, 0, 3 and 2 in turn. The order of calls
    // therefore matters, and the reveal has to come before seat 3's own card.
    r.play(c("AH"));
    r.play(c("7H"));
    r.reveal(Suit::Club, 3);  // seat 3 has no heart
    r.play(c("7C"));
    // Tricks count from 0, so this means the first trick, not the lack of a reveal.
    EXPECT_EQ(r.revealedInTrick, 0);
    r.play(c("JH"));
    ASSERT_EQ(r.tricks.size(), 1u);
    EXPECT_EQ(r.tricks[0].winner, 3) << "the trump revealed in this trick counts for it";
    EXPECT_EQ(r.toPlay(), 3);
    // Ace 1 and Jack 3; the two Sevens add nothing.
    EXPECT_EQ(r.pointsTaken()[3], 4);
    EXPECT_EQ(r.played(), cardSet({"AH", "7H", "7C", "JH"}));
    // One bit per suit for each seat. Seat 3 put a club on a heart lead, which proves it has no
    // hearts; seat 0 followed suit and proves nothing.
    EXPECT_EQ(r.knownVoids()[3], 1u << int(Suit::Heart));
    EXPECT_EQ(r.knownVoids()[0], 0u);
    r.play(c("9D"));
    // Four cards in the finished trick and one in the open trick: played() counts both.
    EXPECT_EQ(r.played().size(), 5);
    EXPECT_FALSE(r.handOver());
}

}  // namespace
