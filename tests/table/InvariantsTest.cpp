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
    CardList& pile = t.player(3).mTrickCards;
    struct Case {
        const char* what;
        std::function<void()> spoil, mend;
        const char* report;
    };
    eng::Node* card = hand.back();
    const Case cases[] = {
        {"the user's card also in a trick pile", [&] { pile.push_back(card); },
         [&] { pile.pop_back(); }, "after a trick: a card is in two places"},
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

}  // namespace
