// Hand scoring and the end of the match: the bidding side's game points, the match end
// beyond -5..+5, and play again into a fresh hand.
#include <algorithm>

#include "cards/Constants.h"
#include "table/TableFixture.h"

namespace {

// Checks score keeping in two ways. The parameterised cases skip the auction and the play: they
// overwrite bidder, bid and scores on a running table, deal out trick cards worth a chosen total
// and call the end of the hand directly. The match test lets real hands run until one ends the
// match, then presses play again. Both wait until the table has its players, and both read the
// outcome from the table's fields and labels and from what the fixture's observer recorded.
struct ScoreCase {
    const char* name;
    int bidder;
    int bid;
    int biddersPoints;  // card points the bidding side takes
    int ourBefore, theirBefore;
    int ourAfter, theirAfter;
    const char* result;  // "" while the match goes on
};

class HandScoringTest : public TableFixture, public ::testing::WithParamInterface<ScoreCase> {
  protected:
    // Hands the deck's cards to the seats' trick piles: `points` to seat `seat`, the rest to
    // the seat on the other side.
    void takePoints(int seat, int points) {
        GamePlayScript& t = table();
        CardList cards = *t.mCards;
        auto value = [](eng::Node* c) {
            return Constants::CARD_RANK_TO_VALUE_MAP.at(cardOf(c).rank29());
        };
        // Highest values first, so that the greedy pass below can fill the last gap with cheap
        // cards. With the usual values of Twenty-Nine (jack 3, nine 2, ace and ten 1, the rest 0),
        // 15 points become four jacks (12), one nine (14), no further nine, then a single ace or
        // ten.
        std::stable_sort(cards.begin(), cards.end(),
                         [&](eng::Node* a, eng::Node* b) { return value(a) > value(b); });
        int sum = 0;
        // The next seat is an opponent, since 0 and 2 play against 1 and 3.
        const int other = (seat + 1) % 4;
        for (eng::Node* c : cards) {
            // Cards worth nothing still pass once the total is reached, so they land in this
            // seat's pile too.
            if (sum + value(c) <= points) {
                sum += value(c);
                t.player(seat).takeTheTrick({c});
            } else {
                t.player(other).takeTheTrick({c});
            }
        }
        ASSERT_EQ(sum, points);
    }
};

TEST_P(HandScoringTest, ScoresTheBiddingSideOnly) {
    const ScoreCase& c = GetParam();
    start();
    ASSERT_TRUE(run([&] { return table().hasPlayers(); }));
    GamePlayScript& t = table();
    t.mHighestBidder = c.bidder;
    t.mCurrentBid = c.bid;
    t.mOurScore = c.ourBefore;
    t.mTheirScore = c.theirBefore;
    takePoints(c.bidder, c.biddersPoints);
    // Works from the values set above, so bidder, bid, old scores and piles must be in place
    // first.
    t.onHandFinished();
    EXPECT_EQ(t.mOurScore, c.ourAfter);
    EXPECT_EQ(t.mTheirScore, c.theirAfter);
    EXPECT_EQ(t.mOurScoreLabel->text(), std::to_string(c.ourAfter));
    EXPECT_EQ(t.mTheirScoreLabel->text(), std::to_string(c.theirAfter));
    // Exactly one entry: the hand is reported once, with an empty text if the match goes on.
    EXPECT_EQ(events.results, std::vector<std::string>{c.result});
    EXPECT_EQ(t.mGameOverDialog->activeSelf(), std::string(c.result) != "");
    EXPECT_EQ(t.mGameEndMsg->text(), c.result);
}

// A bid made adds 1, all 28 points add 2 and a miss takes 1, so 15 points against a bid of 16 turn
// 0 into -1. Reaching 5 or -5 changes nothing yet; 6, 7 or -6 ends the match.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandScoringTest,
    ::testing::Values(
        ScoreCase{"TheirBidOf16Made", 1, 16, 16, 0, 0, 0, 1, ""},
        ScoreCase{"TheirBidOf16Missed", 1, 16, 15, 0, 0, 0, -1, ""},
        ScoreCase{"TheirBidOf16WithAll28", 1, 16, 28, 0, 0, 0, 2, ""},
        ScoreCase{"OurBidOf28WithAll28ScoresTwo", 2, 28, 28, 1, 1, 3, 1, ""},
        ScoreCase{"AForced15MadeExactly", 0, 15, 15, 0, 0, 1, 0, ""},
        ScoreCase{"AForced15Missed", 3, 15, 14, 0, 2, 0, 1, ""},
        ScoreCase{"OurSideAt5WinsTheMatch", 0, 17, 20, 5, 0, 6, 0, "Congrats! You won"},
        ScoreCase{"OurSideAt5GoesTo7", 2, 18, 28, 5, 3, 7, 3, "Congrats! You won"},
        ScoreCase{"OurSideAtMinus5Loses", 0, 19, 10, -5, 0, -6, 0, "Sorry! You Lost!"},
        ScoreCase{"TheirSideAt5Wins", 3, 16, 16, 0, 5, 0, 6, "Sorry! You Lost!"},
        ScoreCase{"TheirSideAtMinus5Loses", 1, 17, 16, 0, -5, 0, -6, "Congrats! You won"},
        ScoreCase{"FiveKeepsTheMatchGoing", 0, 16, 16, 4, -4, 5, -4, ""},
        ScoreCase{"MinusFiveKeepsTheMatchGoing", 1, 16, 15, 2, -4, 2, -5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

using MatchTest = TableFixture;

TEST_F(MatchTest, AfterTheMatchNoCountDownAndPlayAgainStartsAtZeroWithAFreshDeck) {
    start();
    ASSERT_TRUE(run([&] { return table().hasPlayers(); }));
    GamePlayScript& t = table();
    // Real hands, each starting one step from the end of the match, until one ends it.
    events.onDealerHook = [](GamePlayScript& g, int) {
        // From 5 a made bid ends the match, while a missed one drops to 4 and is put back here for
        // the next hand.
        g.mOurScore = 5;
        g.mTheirScore = 5;
    };
    t.mOurScore = 5;
    t.mTheirScore = 5;
    // Keeps the autopilot, which plays the user's seat, from starting the next match before the
    // checks below.
    autopilot().mayPlayAgain = [] { return false; };
    // Hands that don't end the match report an empty text, so the wait goes on past them.
    ASSERT_TRUE(run([&] { return !events.results.empty() && events.results.back() != ""; }, 900));
    // Left in place, the hook would put 5 back into the new match's scores.
    events.onDealerHook = nullptr;
    events.notes.clear();
    const int decks = events.decks;
    runFor(10);
    for (const auto& n : events.notes)
        EXPECT_EQ(n.text.rfind("New game starts in", 0), std::string::npos);
    EXPECT_EQ(events.decks, decks);
    EXPECT_TRUE(shown(scene::kGameOverDialog));

    press(scene::kPlayAgain);
    // No frame has run since the press, so the click itself must reset scores and labels.
    EXPECT_EQ(t.mOurScore, 0);
    EXPECT_EQ(t.mTheirScore, 0);
    EXPECT_EQ(t.mOurScoreLabel->text(), "0");
    EXPECT_EQ(t.mTheirScoreLabel->text(), "0");
    EXPECT_TRUE(shown(scene::kProgressScreen));
    // Counted after the press, so that a larger number later proves the new hand sent a note.
    const auto noteCount = events.notes.size();
    ASSERT_TRUE(run([&] { return events.decks == decks + 1; }, 10));
    EXPECT_FALSE(shown(scene::kGameOverDialog));
    EXPECT_FALSE(shown(scene::kProgressScreen));
    EXPECT_EQ(t.mCurrentBid, 0);
    EXPECT_EQ(t.mBidWinnerLabel->text(), "");
    ASSERT_GT(events.notes.size(), noteCount);
    EXPECT_EQ(events.notes.back().text.rfind("Dealer: ", 0), 0u);
    EXPECT_EQ(t.mCards->size(), 32u);
}

}  // namespace
