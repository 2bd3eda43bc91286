// The trump: the seventh card, the reveal by the user or a computer seat that cannot follow,
// a single reveal per hand, and the panel that shrinks away at the end of every hand.
#include "table/TableFixture.h"

namespace {

const std::vector<std::string> kWeakUser{"KH", "QH", "8H", "7H"};
const std::vector<std::string> kWeak1{"KS", "QS", "8S", "7S"};
const std::vector<std::string> kWeak2{"KD", "QD", "8D", "7D"};
const std::vector<std::string> kWeak3{"KC", "QC", "8C", "7C"};

using TrumpTest = TableFixture;

eng::Node* trumpDlg(GamePlayScript& t) {
    return t.mAnnouncedSuitObj->child("dlg");
}

TEST_F(TrumpTest, TheSeventhCardIsTheThirdCardOfTheSecondHalfAndStaysHighlighted) {
    deal({"KH", "QH", "8H", "7H", "9S", "8S", "TD", "7C"}, kWeak1, kWeak2, kWeak3);
    dealer = 0;
    start();
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    press(scene::kSuitButtons[4]);
    EXPECT_TRUE(table().mIs7thCardSelected);
    EXPECT_FALSE(shown(scene::kSuitChooser));
    ASSERT_TRUE(run([&] { return events.timeOfNote("Lead Player: You").has_value(); }));
    GamePlayScript& t = table();
    EXPECT_EQ(t.mTrumpSuit, Card::SUIT::Diamond);
    eng::Node* seventh = t.player(0).getCards()[6];
    EXPECT_EQ(seventh->name(), "diamond_10");
    EXPECT_TRUE(seventh->child("highlight")->activeSelf());
    // Still highlighted once played.
    ASSERT_TRUE(run([&] { return userTurn(); }));
    playUserCard("TD");
    runFor(2);
    EXPECT_TRUE(seventh->child("highlight")->activeSelf());
    EXPECT_FALSE(t.mIsTrumpAnnounced);
}

TEST_F(TrumpTest, TheUserWhoCannotFollowRevealsTheTrumpAtTheStartOfTheTurn) {
    // Seat 3 bids 17 on two Nines and names spades (its longest suit); it leads the Nine of
    // spades, seats 2 and 1 follow, and the user holds no spade.
    deal({"KH", "QH", "8H", "7H", "AH", "TH", "9H", "JH"},
         {"7S", "8D", "7D", "AD", "TC", "9C", "8C", "7C"},
         {"JS", "QD", "KD", "TD", "QC", "KC", "AC", "JC"},
         {"9S", "9D", "KS", "QC", "8S", "TS", "AS", "QS"});
    dealer = 0;
    start();
    userBids(0);
    ASSERT_TRUE(run([&] { return userTurn(); }));
    GamePlayScript& t = table();
    EXPECT_EQ(t.mHighestBidder, 3);
    EXPECT_EQ(t.mTrumpSuit, Card::SUIT::Spade);
    ASSERT_EQ(t.mPlayerToCardMap.size(), 3u);
    EXPECT_EQ(t.getDroppedCard()->name(), "spade_9");
    EXPECT_EQ(events.reveals, std::vector<int>{0});
    EXPECT_EQ(events.countSounds(5), 1);
    EXPECT_NEAR(events.sounds.back().time, *events.timeOfNote("Your turn"), 1e-9);
    EXPECT_TRUE(t.mIsTrumpAnnounced);
    EXPECT_TRUE(t.mAnnouncedSuitObj->activeSelf());
    EXPECT_EQ(t.mAnnouncedSuitObj->child("dlg")
                  ->child("vals")
                  ->child("suit")
                  ->getComponent<eng::Image>()
                  ->resource,
              "suits/spade");
    for (eng::Node* card : t.player(0).getCards())
        EXPECT_TRUE(card->getComponent<DragDropItemEx>()->mIsActive) << card->name();
    runFor(0.4);
    EXPECT_FLOAT_EQ(trumpDlg(t)->localScale().x, 1);

    // The rest of the hand: nobody reveals again, and the panel goes at the end.
    autopilot();
    ASSERT_TRUE(run([&] { return !events.scoredAt.empty(); }, 300));
    EXPECT_EQ(events.reveals.size(), 1u);
    EXPECT_EQ(events.countSounds(5), 1);
    runFor(0.31);
    EXPECT_FALSE(t.mAnnouncedSuitObj->activeSelf());
    EXPECT_FLOAT_EQ(trumpDlg(t)->localScale().x, 0);
}

TEST_F(TrumpTest, AComputerSeatThatCannotFollowRevealsBeforeItPlays) {
    // The user leads a heart; seat 3 holds none.
    deal({"KH", "QH", "8H", "7H", "AH", "TH", "9H", "JH"},
         {"7S", "8D", "7D", "AD", "TC", "9C", "8C", "7C"},
         {"JS", "QD", "KD", "TD", "QC", "KC", "AC", "JC"},
         {"9S", "9D", "KS", "QS", "8S", "TS", "AS", "JD"});
    dealer = 1;
    start();
    userBids(28);
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    press(scene::kSuitButtons[3]);  // clubs
    ASSERT_TRUE(run([&] { return userTurn(); }));
    playUserCard("KH");
    ASSERT_TRUE(run([&] { return !events.reveals.empty(); }, 5));
    EXPECT_EQ(events.reveals, std::vector<int>{3});
    EXPECT_EQ(table().mPlayerToCardMap.size(), 1u);  // before seat 3's card counts
    EXPECT_TRUE(table().mIsTrumpAnnounced);
}

TEST_F(TrumpTest, AHandInWhichEverySeatFollowsNeverRevealsButStillShrinksThePanel) {
    // Two cards of every suit in every hand: every seat can always follow.
    deal({"JH", "9H", "JS", "9S", "JD", "9D", "JC", "9C"},
         {"AH", "TH", "AS", "TS", "AD", "TD", "AC", "TC"},
         {"KH", "QH", "KS", "QS", "KD", "QD", "KC", "QC"},
         {"8H", "7H", "8S", "7S", "8D", "7D", "8C", "7C"});
    dealer = 0;
    start();
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    press(scene::kSuitButtons[0]);
    autopilot();
    ASSERT_TRUE(run([&] { return !events.scoredAt.empty(); }, 300));
    GamePlayScript& t = table();
    EXPECT_TRUE(events.reveals.empty());
    EXPECT_EQ(events.countSounds(5), 0);
    EXPECT_FALSE(t.mIsTrumpAnnounced);
    runFor(0.31);
    EXPECT_FALSE(t.mAnnouncedSuitObj->activeSelf());
    EXPECT_FLOAT_EQ(trumpDlg(t)->localScale().x, 0);
}

}  // namespace
