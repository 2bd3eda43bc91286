// The auction played through the scene: forced 15, passes, later laps, 28, crossed-out
// values and the 1.5 s between turns.
#include "table/BidDialog.h"
#include "table/TableFixture.h"

namespace {

// First halves that make every computer seat pass (no two Jacks, no Nine, not one Ace).
const std::vector<std::string> kWeakUser{"KH", "QH", "8H", "7H"};
const std::vector<std::string> kWeak1{"KS", "QS", "8S", "7S"};
const std::vector<std::string> kWeak2{"KD", "QD", "8D", "7D"};
const std::vector<std::string> kWeak3{"KC", "QC", "8C", "7C"};

// The auction counts as finished once the winner label has text, whichever way it ended.
class AuctionTest : public TableFixture {
  protected:
    bool over() { return table().mBidWinnerLabel->text() != ""; }
    // An ASSERT in a helper returns only from the helper. When the auction never ends, the failure
    // is recorded but the calling test goes on to its own checks.
    void runAuction() {
        ASSERT_TRUE(run([&] { return over(); }));
    }
};

TEST_F(AuctionTest, ThreePassesHoldAComputerDealerTo15) {
    deal({kWeakUser, kWeak1, kWeak2, kWeak3});
    // The dealer has to be set before start(). Turns run downwards from the seat after the dealer,
    // (s + 3) % 4, so dealer 1 gives the order 0, 3, 2, 1.
    dealer = 1;
    start();
    userBids(0);  // the seat after seat 1 is the user
    runAuction();
    // Each pair is seat and bid, with 0 for a pass. Seat 1 is absent: after three passes the
    // dealer is held to 15 without being asked.
    EXPECT_EQ(events.bids, (std::vector<std::pair<int, int>>{{0, 0}, {3, 0}, {2, 0}}));
    EXPECT_TRUE(events.timeOfNote("Bidding over! Dealer Zarazo forced to bid 15"));
    EXPECT_EQ(table().mCurrentBid, 15);
    EXPECT_EQ(table().mHighestBidder, 1);
    EXPECT_EQ(table().mBidWinnerLabel->text(), "Zarazo (15)");
    EXPECT_FALSE(shown(scene::kSuitChooser));
}

TEST_F(AuctionTest, ThreePassesHoldTheUserAsDealerTo15AndTheUserChoosesTheTrump) {
    deal({kWeakUser, kWeak1, kWeak2, kWeak3});
    dealer = 0;
    start();
    // The user is never asked to bid here, so no dialog is answered. The suit chooser appearing
    // marks the end of the auction.
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    EXPECT_EQ(events.bids, (std::vector<std::pair<int, int>>{{3, 0}, {2, 0}, {1, 0}}));
    EXPECT_TRUE(events.timeOfNote("Bidding over! Your bid set to 15"));
    EXPECT_EQ(events.forced, std::vector<int>{0});
    EXPECT_EQ(table().mCurrentBid, 15);
    EXPECT_EQ(table().mHighestBidder, 0);
    EXPECT_EQ(table().mBidWinnerLabel->text(), "You (15)");
}

TEST_F(AuctionTest, ABidFollowedByThreePassesEndsWithoutAskingTheBidderAgain) {
    // Seat 1 holds two Nines: it bids 17.
    deal({kWeakUser, {"9S", "9D", "KS", "QS"}, kWeak2, kWeak3});
    // With dealer 2 the order is 1, 0, 3, 2, so the bidder speaks first and the three passes lead
    // straight back to it.
    dealer = 2;
    start();
    userBids(0);
    runAuction();
    // The dealer, seat 2, does get a turn this time, because a bid already stands when its turn
    // comes.
    EXPECT_EQ(events.bids, (std::vector<std::pair<int, int>>{{1, 17}, {0, 0}, {3, 0}, {2, 0}}));
    EXPECT_TRUE(events.timeOfNote("Zarazo Bid : 17"));
    EXPECT_TRUE(events.timeOfNote("Your Bid: Pass"));
    EXPECT_TRUE(events.timeOfNote("Bidding over. Highest bidder: Zarazo"));
    EXPECT_EQ(table().mBidWinnerLabel->text(), "Zarazo (17)");
    EXPECT_TRUE(events.forced.empty());
}

TEST_F(AuctionTest, APassIsAskedAgainOnALaterLapAndValuesUpToTheBidAreCrossedOut) {
    // Seat 2 holds one Ace: 17 while the highest bid is at most 16.
    deal({kWeakUser, kWeak1, {"AD", "KD", "QD", "8D"}, kWeak3});
    dealer = 1;
    start();
    ASSERT_TRUE(runUntilShown(scene::kBidDialog));
    // The same dialog object is read at both askings, so crosses left over from an earlier lap
    // would show up in the checks below.
    BidDialog& dialog = *table().mBidDialog;
    for (eng::Button* value : dialog.mBidValues) EXPECT_FALSE(BidDialog::isCrossed(*value));
    press(std::string(scene::kBidButtonPrefix) + "16");

    ASSERT_TRUE(runUntilShown(scene::kBidDialog));
    for (eng::Button* value : dialog.mBidValues) {
        // The user's own 16 and seat 2's 17 can no longer be bid; a new bid has to be higher than
        // 17.
        const bool upToBid = value->tag == "16" || value->tag == "17";
        EXPECT_EQ(BidDialog::isCrossed(*value), upToBid) << value->tag;
        // The cross node must agree with isCrossed(), otherwise the player would see something
        // other than what the dialog holds.
        EXPECT_EQ(value->node().child(scene::kCross)->activeSelf(), upToBid) << value->tag;
    }
    press(scene::kBidPass);
    for (eng::Button* value : dialog.mBidValues) EXPECT_FALSE(BidDialog::isCrossed(*value));
    runAuction();
    // Lap one is 16, pass, 17, pass. The 17 then needs three passes in a row, from seats 1, 0 and
    // 3, so seat 3 is asked again although it passed before.
    EXPECT_EQ(events.bids,
              (std::vector<std::pair<int, int>>{{0, 16}, {3, 0}, {2, 17}, {1, 0}, {0, 0}, {3, 0}}));
    EXPECT_TRUE(events.timeOfNote("Bidding over. Highest bidder: Riru"));
    EXPECT_EQ(table().mBidWinnerLabel->text(), "Riru (17)");
}

TEST_F(AuctionTest, ABidOf28EndsTheAuctionAtTheNextTurn) {
    deal({kWeakUser, kWeak1, kWeak2, kWeak3});
    dealer = 1;
    start();
    userBids(28);
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    // No other seat is asked after 28.
    EXPECT_EQ(events.bids, (std::vector<std::pair<int, int>>{{0, 28}}));
    EXPECT_TRUE(events.timeOfNote("Your Bid: 28"));
    EXPECT_TRUE(events.timeOfNote("Bidding over. Highest bidder: You"));
    EXPECT_EQ(table().mBidWinnerLabel->text(), "You (28)");
}

TEST_F(AuctionTest, TurnsAre1_5SecondsApartAndTheFirstComes1_5SecondsAfterTheFirstHalf) {
    deal({kWeakUser, kWeak1, kWeak2, kWeak3});
    dealer = 0;
    start();
    double firstHalfDone = 0;
    ASSERT_TRUE(run([&] { return table().hasPlayers(); }));
    // The first half is done when the deal sequence has made its last wait (0.8 s after
    // starting the hand sort): the bidding call follows 1.5 s later.
    ASSERT_TRUE(run([&] { return !table().mIsFirstDeal; }));
    // run() stops at the frame where the flag changes, so this is the moment from which the first
    // wait is measured.
    firstHalfDone = world.time();
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    const auto t3 = events.timeOfNote("Rovuzu Bid : Pass");
    const auto t2 = events.timeOfNote("Riru Bid : Pass");
    const auto t1 = events.timeOfNote("Zarazo Bid : Pass");
    const auto end = events.timeOfNote("Bidding over! Your bid set to 15");
    // The times are optionals. They may be dereferenced only after this check has shown that all
    // four notes were seen.
    ASSERT_TRUE(t3 && t2 && t1 && end);
    EXPECT_NEAR(*t3 - firstHalfDone, 1.5, 1e-9);
    EXPECT_NEAR(*t2 - *t3, 1.5, 1e-9);
    EXPECT_NEAR(*t1 - *t2, 1.5, 1e-9);
    // The forced end takes a turn of its own, so it comes a fourth wait after the first half, 6 s
    // in all.
    EXPECT_NEAR(*end - *t1, 1.5, 1e-9);
}

}  // namespace
