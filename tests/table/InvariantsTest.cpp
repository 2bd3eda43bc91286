// The checks of a running hand: a card in two places or one gone missing is reported, an
// intact table is not.
#include <gtest/gtest.h>

#include "TableFixture.h"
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
