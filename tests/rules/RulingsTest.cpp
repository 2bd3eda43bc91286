// The rules at each moment of a hand, option by option.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "rules/Rulings.h"
#include "rules/Scoring.h"

namespace {

using namespace rules;

constexpr Card card(Suit suit, Strength strength) {
    return Card(suit, strength);
}

TableRules passFinal() {
    TableRules r;
    r.auction = AuctionRule::PassFinal;
    return r;
}

// --- the auction ---

struct AuctionCase {
    const char* what;
    std::vector<Bid> auction;  // the dealer is seat 0: seat 3 answers first
    bool overOpen;
    bool overPassFinal;
    int nextOpen;       // after the last answer (when not over)
    int nextPassFinal;  // the same under pass-final
};

TEST(Auction, EndsAndGoesRoundByTheAuctionRule) {
    const std::vector<AuctionCase> cases{
        {"a bid, then two passes", {{3, 16}, {2, 0}, {1, 0}}, false, false, 0, 0},
        {"a bid and three passes", {{3, 16}, {2, 0}, {1, 0}, {0, 0}}, true, true, -1, -1},
        {"three passes from the start: the dealer is held to 15",
         {{3, 0}, {2, 0}, {1, 0}},
         true,
         true,
         -1,
         -1},
        // Seat 2 passed and seat 1 outbid seat 3: seat 2 is skipped under pass-final.
        {"a passed seat is skipped", {{3, 16}, {2, 0}, {1, 17}, {0, 0}}, false, false, 3, 3},
        {"after the skip the next is the bidder",
         {{3, 16}, {2, 0}, {1, 17}, {0, 0}, {3, 18}},
         false,
         false,
         2,
         1},
        // Three passes in a row have not come, but three seats have passed.
        {"three seats passed, not in a row",
         {{3, 16}, {2, 0}, {1, 17}, {0, 0}, {3, 18}, {1, 0}},
         false,
         true,
         0,
         -1},
        {"28 ends it at once", {{3, 28}}, true, true, -1, -1},
    };
    for (const AuctionCase& c : cases) {
        EXPECT_EQ(auctionOver(TableRules::original(), c.auction), c.overOpen) << c.what;
        EXPECT_EQ(auctionOver(passFinal(), c.auction), c.overPassFinal) << c.what;
        const int last = c.auction.back().seat;
        if (!c.overOpen) {
            EXPECT_EQ(nextToBid(TableRules::original(), c.auction, last), c.nextOpen) << c.what;
        }
        if (!c.overPassFinal) {
            EXPECT_EQ(nextToBid(passFinal(), c.auction, last), c.nextPassFinal) << c.what;
        }
    }
}

TEST(Auction, APassIsFinalOnlyUnderPassFinal) {
    const std::vector<Bid> auction{{3, 0}, {2, 16}, {1, 0}};
    for (int seat : {3, 1}) {
        EXPECT_TRUE(mayBid(TableRules::original(), auction, seat));
        EXPECT_FALSE(mayBid(passFinal(), auction, seat));
    }
    EXPECT_TRUE(mayBid(passFinal(), auction, 0));
    EXPECT_TRUE(mayBid(passFinal(), auction, 2));
}

// --- the dealer ---

TEST(Dealer, DrawnFromThreeSeatsOrDealtInTurn) {
    TableRules inTurn;
    inTurn.dealer = DealerRule::InTurn;
    EXPECT_EQ(dealerDrawSeats(TableRules::original()), 3);
    EXPECT_EQ(dealerDrawSeats(inTurn), 4);
    EXPECT_EQ(dealerInTurn(TableRules::original(), 1), std::nullopt);
    EXPECT_EQ(dealerInTurn(inTurn, std::nullopt), std::nullopt);  // the first hand is drawn
    // Next in play order: 0 -> 3 -> 2 -> 1 -> 0, seat 3 included.
    const int after[4] = {3, 0, 1, 2};
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(dealerInTurn(inTurn, seat), after[seat]);
}

// --- doubling ---

struct DoublingCase {
    const char* what;
    int bidder;
    std::vector<bool> answers;
    std::vector<int> asked;  // the seats asked, in turn
    std::vector<DoubleCall> calls;
    int multiplier;
};

TEST(Doubling, OpponentsThenTheBiddersSideUntilOneSaysYes) {
    const std::vector<DoublingCase> cases{
        {"nobody doubles", 2, {false, false}, {1, 3}, {}, 1},
        {"the first opponent doubles, nobody redoubles",
         2,
         {true, false, false},
         {1, 2, 0},
         {{1, DoubleKind::Double}},
         2},
        {"the second opponent doubles, the partner redoubles",
         1,
         {false, true, false, true},
         {0, 2, 1, 3},
         {{2, DoubleKind::Double}, {3, DoubleKind::Redouble}},
         4},
        {"double and the bidder's redouble end it",
         0,
         {true, true},
         {3, 0},
         {{3, DoubleKind::Double}, {0, DoubleKind::Redouble}},
         4},
    };
    for (const DoublingCase& c : cases) {
        DoublingRound round(c.bidder);
        std::vector<int> asked;
        for (bool yes : c.answers) {
            ASSERT_TRUE(round.toAnswer()) << c.what;
            asked.push_back(*round.toAnswer());
            round.answer(yes);
        }
        EXPECT_EQ(round.toAnswer(), std::nullopt) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(round.calls(), c.calls) << c.what;
        PublicRecord record;
        record.doubles = round.calls();
        EXPECT_EQ(record.multiplier(), c.multiplier) << c.what;
    }
}

TEST(Doubling, MultipliesTheGamePointsWonOrLost) {
    // A forced 15 may be doubled like any bid: made, it scores 2; short, it costs 2.
    EXPECT_EQ(scoreHand({0, 0}, 1, kForcedBid, 15, 2), (MatchScore{0, 2}));
    EXPECT_EQ(scoreHand({0, 0}, 1, kForcedBid, 14, 2), (MatchScore{0, -2}));
    EXPECT_EQ(scoreHand({1, 0}, 0, 20, 28, 4), (MatchScore{9, 0}));
    EXPECT_EQ(scoreHand({0, 0}, 2, 20, 19, 4), (MatchScore{-4, 0}));
}

// --- the Pair ---

// Seat 3 to play the second trick with the trump (hearts) shown; the first trick went to
// `firstWinner`.
PublicRecord pairRecord(int firstWinner) {
    PublicRecord r;
    r.rules.pair = true;
    r.bidder = 1;
    r.bid = 20;
    r.trump = Suit::Heart;
    r.revealedBy = 3;
    r.revealedInTrick = 0;
    r.tricks.push_back({Trick(1), firstWinner});
    r.current = Trick(firstWinner);
    while (r.current.nextSeat() != 3) r.current.add(card(Suit::Club, Strength::Seven));
    return r;
}

TEST(Pair, DeclaredOnlyWhenEveryConditionHolds) {
    const CardSet pair =
        CardSet(card(Suit::Heart, Strength::King)) | card(Suit::Heart, Strength::Queen);
    const CardSet kingOnly =
        CardSet(card(Suit::Heart, Strength::King)) | card(Suit::Spade, Strength::Queen);
    PublicRecord hidden = pairRecord(1);
    hidden.trump.reset();
    PublicRecord declared = pairRecord(1);
    declared.pair = PairDeclared{1, 0, 24};
    PublicRecord rulesOff = pairRecord(1);
    rulesOff.rules.pair = false;
    struct Case {
        const char* what;
        PublicRecord record;
        CardSet hand;
        bool may;
    };
    const std::vector<Case> cases{
        {"it won a trick and leads", pairRecord(3), pair, true},
        {"its side has no trick yet", pairRecord(0), pair, false},
        {"the partner's trick counts", pairRecord(1), pair, true},
        {"the trump is still hidden", hidden, pair, false},
        {"only the King of trumps", pairRecord(1), kingOnly, false},
        {"already declared this hand", declared, pair, false},
        {"the rules have no Pair", rulesOff, pair, false},
    };
    for (const Case& c : cases) EXPECT_EQ(mayDeclarePair(c.record, c.hand), c.may) << c.what;
}

TEST(Pair, MovesTheBidByFourWithinTheLimits) {
    struct Case {
        int bid, bidder, declarer, after;
    };
    const std::vector<Case> cases{
        {20, 1, 3, 16}, {20, 1, 1, 16}, {18, 0, 2, 16}, {17, 0, 0, 16},
        {16, 2, 2, 16}, {15, 3, 1, 15},  // a forced 15 never rises by the bidder's own Pair
        {20, 1, 0, 24}, {25, 0, 3, 28}, {28, 1, 2, 28}, {15, 3, 0, 19},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bidAfterPair(c.bid, c.bidder, c.declarer), c.after)
            << c.bid << " by " << c.bidder << ", Pair of " << c.declarer;
}

// --- the hidden trump ---

// Seat 3 to play on a club led by seat 0, the trump (hearts) hidden.
PublicRecord clubLed(TrumpShownRule rule) {
    PublicRecord r;
    r.rules.trumpShown = rule;
    r.bidder = 0;
    r.current = Trick(0);
    r.current.add(card(Suit::Club, Strength::Ace));
    return r;
}

TEST(TrumpShown, AutomaticShowsItOnRequestOffersIt) {
    const CardSet noClub =
        CardSet(card(Suit::Heart, Strength::Seven)) | card(Suit::Spade, Strength::Jack);
    const CardSet aClub = noClub | card(Suit::Club, Strength::Seven);
    for (const auto& [hand, cannotFollow] : {std::pair{noClub, true}, std::pair{aClub, false}}) {
        const PublicRecord automatic = clubLed(TrumpShownRule::Automatic);
        const PublicRecord onRequest = clubLed(TrumpShownRule::OnRequest);
        EXPECT_EQ(showsTrumpItself(automatic, hand), cannotFollow);
        EXPECT_FALSE(mayAskForTrump(automatic, hand));
        EXPECT_EQ(mayAskForTrump(onRequest, hand), cannotFollow);
        EXPECT_FALSE(showsTrumpItself(onRequest, hand));
    }
    PublicRecord shown = clubLed(TrumpShownRule::OnRequest);
    shown.reveal(Suit::Heart, 1);
    EXPECT_FALSE(mayAskForTrump(shown, noClub));
}

TEST(TrumpShown, AskingBindsTheAskerToTrumpWhenItHoldsOne) {
    const Card heart7 = card(Suit::Heart, Strength::Seven);
    const Card spadeJ = card(Suit::Spade, Strength::Jack);
    const CardSet withTrump = CardSet(heart7) | spadeJ;
    const CardSet noTrump = CardSet(spadeJ) | card(Suit::Diamond, Strength::Nine);

    PublicRecord unasked = clubLed(TrumpShownRule::OnRequest);
    EXPECT_EQ(legalPlays(unasked, withTrump), withTrump);  // plays on: any card

    PublicRecord asked = clubLed(TrumpShownRule::OnRequest);
    asked.reveal(Suit::Heart, 3);
    EXPECT_EQ(legalPlays(asked, withTrump), CardSet(heart7));
    EXPECT_EQ(legalPlays(asked, noTrump), noTrump);  // asked with no trump in hand

    // The seat after the asker is free again, and so is the asker in the next trick.
    asked.play(heart7);
    const CardSet nextHand = CardSet(card(Suit::Heart, Strength::Eight)) | spadeJ;
    EXPECT_EQ(legalPlays(asked, nextHand), nextHand);

    // The trump shown by itself binds nobody.
    PublicRecord automatic = clubLed(TrumpShownRule::Automatic);
    automatic.reveal(Suit::Heart, 3);
    EXPECT_EQ(legalPlays(automatic, withTrump), withTrump);
}

TEST(TrumpShown, ATrumpPlayedUnaskedCountsOnceALaterSeatAsksInThatTrick) {
    // Seat 3 plays the Seven of hearts (trump, hidden) unasked on a club; seat 2 asks.
    PublicRecord r = clubLed(TrumpShownRule::OnRequest);
    r.play(card(Suit::Heart, Strength::Seven));
    r.reveal(Suit::Heart, 2);
    r.play(card(Suit::Spade, Strength::Jack));
    r.play(card(Suit::Club, Strength::Seven));
    ASSERT_EQ(r.tricks.size(), 1u);
    EXPECT_EQ(r.tricks[0].winner, 3);

    // Nobody asks: the club Ace holds the trick.
    PublicRecord unasked = clubLed(TrumpShownRule::OnRequest);
    unasked.play(card(Suit::Heart, Strength::Seven));
    unasked.play(card(Suit::Spade, Strength::Jack));
    unasked.play(card(Suit::Club, Strength::Seven));
    EXPECT_EQ(unasked.tricks[0].winner, 0);
}

}  // namespace
