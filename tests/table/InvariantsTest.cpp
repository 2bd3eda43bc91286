// The checks of a running hand: a card in two places or one gone missing is reported, an
// intact table is not.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "table/RunRules.h"
#include "table/TableInvariants.h"

namespace {

class InvariantsTest : public TableFixture {};

TEST_F(InvariantsTest, ACardInTwoPlacesOrMissingIsReportedAfterATrick) {
    dealer = 1;  // the user bids first
    start();
    userBids(28);
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    press(scene::kSuitButtons[0]);
    ASSERT_TRUE(run([&] { return userTurn(); }));
    GamePlayScript& t = table();
    EXPECT_EQ(invariants::trickTaken(t), "");

    CardList& hand = t.player(0).getCards();
    Player& pileHolder = t.player(3);
    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
        const char* report;
    };
    eng::Node* card = hand.back();
    const Case cases[] = {
        {"the user's card also in a trick pile", [&] { pileHolder.takeTheTrick({card}); },
         [&] {
             CardList pile = pileHolder.handBackTricks();
             pile.pop_back();
             pileHolder.takeTheTrick(pile);
         },
         "after a trick: a card is in two places"},
        {"a card of the user's hand twice", [&] { hand.push_back(hand.front()); },
         [&] { hand.pop_back(); }, "after a trick: a card is in two places"},
        {"the user's card gone", [&] { hand.pop_back(); }, [&] { hand.push_back(card); },
         "after a trick: 31 cards accounted for, not 32"},
    };
    for (const Case& c : cases) {
        c.spoil();
        EXPECT_EQ(invariants::trickTaken(t), c.report) << c.what;
        c.mend();
        EXPECT_EQ(invariants::trickTaken(t), "") << "mended: " << c.what;
    }
}

// The deck's check at the start of a hand: every card once, by name too.
TEST_F(InvariantsTest, ADeckWithTwoCardsOfOneNameOrAStrangerIsReported) {
    start();
    // After the first half of the deal: 16 cards in the hands, 16 in the deck.
    ASSERT_TRUE(
        run([&] { return table().hasPlayers() && table().player(3).getCards().size() == 4; }));
    GamePlayScript& t = table();
    CardList deck = *t.mCards;
    for (int seat = 0; seat < 4; ++seat)
        for (eng::Node* card : t.player(seat).getCards()) deck.push_back(card);
    ASSERT_EQ(deck.size(), 32u);
    CardList* own = t.mCards;
    t.mCards = &deck;
    EXPECT_EQ(invariants::deckReady(t), "");

    const std::string name = deck[5]->name();
    deck[5]->setName(deck[20]->name());
    EXPECT_EQ(invariants::deckReady(t), "at deck-ready: the deck does not hold 32 different cards");
    deck[5]->setName(name);
    EXPECT_EQ(invariants::deckReady(t), "");

    eng::Node* card = deck[9];
    eng::Node& stranger = t.world().createNode("Stranger");
    deck[9] = &stranger;
    EXPECT_EQ(invariants::deckReady(t), "at deck-ready: a deck entry is no card");
    deck[9] = card;
    t.mCards = own;
}

}  // namespace

namespace {

// The user bids 20 in hearts under the common rules, takes the first trick with the Jack of
// spades (Rovuzu asks for the trump on it) and declares the Pair in the second.
TEST_F(InvariantsTest, ThePairTheDealerAndTheScoreChecksReportWhatIsOutOfRule) {
    RunRules common{rules::TableRules::common()};
    world.provide<RunRules>(&common);
    deal({"JS", "KH", "QH", "8H", "7H", "9D", "AD", "TD"},
         {"KS", "QS", "8S", "7S", "JH", "9H", "AH", "TH"},
         {"KD", "QD", "8D", "7D", "9S", "AS", "TS", "JD"},
         {"KC", "QC", "8C", "7C", "JC", "9C", "AC", "TC"});
    dealer = 1;
    start();
    userBids(20);
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    press(scene::kSuitButtons[0]);
    ASSERT_TRUE(run([&] { return userTurn(); }));
    playUserCard("JS");
    ASSERT_TRUE(run([&] { return userTurn() && table().tricksTaken() == 1; }));
    press(scene::kPairButton);
    GamePlayScript& t = table();

    EXPECT_EQ(invariants::pairKept(t, 0), "");
    t.mCurrentBid = 20;
    EXPECT_EQ(invariants::pairKept(t, 0), "the Pair of seat 0 did not make the bid 16");
    t.mCurrentBid = 16;

    // In turn: after seat 0 comes seat 3, which deals too.
    EXPECT_EQ(invariants::dealerKept(t, 3, 0), "");
    EXPECT_EQ(invariants::dealerKept(t, 2, 0), "seat 2 dealt out of turn (seat 3's deal)");
    EXPECT_EQ(invariants::dealerKept(t, 2, std::nullopt), "") << "a match's first deal is drawn";

    autopilot();
    ASSERT_TRUE(run([&] { return !events.scoredAt.empty(); }, 900));
    EXPECT_EQ(invariants::scoreKept(t, {0, 0}), "");
    t.mOurScore += 2;  // two game points the hand did not give
    EXPECT_NE(invariants::scoreKept(t, {0, 0}), "");
}

}  // namespace
