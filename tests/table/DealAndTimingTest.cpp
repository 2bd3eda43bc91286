// The deal and the chain's delays: the dealer draw, both halves from seat 0, the first card
// 0.7 s after a half starts, the 3.3 s to the first lead, and the count-down between hands.
#include "interaction/ProgressScreen.h"
#include "table/TableFixture.h"

namespace {

const std::vector<std::string> kWeakUser{"KH", "QH", "8H", "7H"};
const std::vector<std::string> kWeak1{"KS", "QS", "8S", "7S"};
const std::vector<std::string> kWeak2{"KD", "QD", "8D", "7D"};
const std::vector<std::string> kWeak3{"KC", "QC", "8C", "7C"};
constexpr double kFrame = 1.0 / 60.0;

using DealTest = TableFixture;

TEST_F(DealTest, TheDealerIsSeat0To2AndTheSeatAfterItBidsFirst) {
    std::set<int> dealers;
    // Each seed gets a fresh world, and fixed seeds make the forty draws repeatable. Seed and
    // observer are in place before the scene loads, so the first draw and the first note are both
    // covered.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        eng::World w;
        w.random().seed(seed);
        registerGameScene(w);
        RecordingObserver seen;
        w.provide<TableObserver>(&seen);
        w.loadSceneNow(SceneNames::GAME);
        eng::VirtualClock c(1.0 / 60.0, true);
        auto& t = *w.findComponent<GamePlayScript>();
        ASSERT_TRUE(eng::runUntil(
            w, c, [&] { return !seen.notes.empty(); }, 5));
        // The index has to be read at the first note, while it still names the dealer. By the end
        // of the first half it has moved on to the first bidder.
        const int d = t.mPlayerIndex;
        dealers.insert(d);
        EXPECT_EQ(seen.notes.front().text, "Dealer: " + t.player(d).mName);
        ASSERT_TRUE(eng::runUntil(
            w, c, [&] { return !t.mIsFirstDeal; }, 10));
        // Adding 3 modulo 4 steps one seat down without going negative: dealer 0 gives 3, dealer 1
        // gives 0, dealer 2 gives 1.
        EXPECT_EQ(t.mPlayerIndex, (d + 3) % 4) << "dealer " << d;
    }
    EXPECT_EQ(dealers, (std::set<int>{0, 1, 2}));
}

TEST_F(DealTest, EachHalfStartsAtSeat0_0_7SecondsInAndGivesOneCardAFrame) {
    deal({kWeakUser, kWeak1, kWeak2, kWeak3});
    dealer = 0;
    start();
    ASSERT_TRUE(run([&] { return !events.notes.empty(); }));
    // The first note names the dealer, and its time is taken as the start of the first half.
    const double halfStart = world.time();
    GamePlayScript& t = table();
    ASSERT_TRUE(run([&] { return t.mCards->size() < 32; }));
    EXPECT_NEAR(world.time() - halfStart, 0.7, 1e-9);
    EXPECT_EQ(t.player(0).getCards().size(), 1u);
    EXPECT_EQ(t.player(1).getCards().size() + t.player(2).getCards().size(), 0u);
    // One card is already out, so 31 are left before the loop. Fifteen more frames take the deck
    // from 30 to 16, which is four cards for each seat.
    for (std::size_t left = 30; left >= 16; --left) {
        eng::runFrames(world, clock, 1);
        EXPECT_EQ(t.mCards->size(), left);
    }
    // Deck positions 15 down to 0 went to seats 0, 1, 2, 3, 0, ...
    EXPECT_EQ(namesOf(t.player(1).getCards()),
              (std::vector<std::string>{"spade_king", "spade_queen", "spade_8", "spade_7"}));

    // The second half (the user's trump choice starts it) also begins with seat 0.
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    const double secondStart = world.time();
    press(scene::kSuitButtons[0]);
    ASSERT_TRUE(run([&] { return t.mCards->size() < 16; }));
    EXPECT_NEAR(world.time() - secondStart, 0.7, 1e-9);
    // Seat 0 has its four cards plus the first of the second half, while seat 3 still has four.
    EXPECT_EQ(t.player(0).getCards().size(), 5u);
    EXPECT_EQ(t.player(3).getCards().size(), 4u);
}

TEST_F(DealTest, TheFirstLeadComes3_3SecondsAndTwoFramesAfterTheLastCard) {
    deal({kWeakUser, kWeak1, kWeak2, kWeak3});
    dealer = 0;
    start();
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    // Button 1 stands for spades, as the trump check below confirms.
    press(scene::kSuitButtons[1]);
    GamePlayScript& t = table();
    ASSERT_TRUE(run([&] { return t.mCards->empty(); }));
    const double lastCard = world.time();
    ASSERT_TRUE(run([&] { return events.timeOfNote("Your turn").has_value(); }));
    // The two extra frames belong to the expected time. With a tolerance of 1e-9, a step that
    // takes one frame more or less fails here.
    EXPECT_NEAR(*events.timeOfNote("Your turn") - lastCard, 3.3 + 2 * kFrame, 1e-9);
    EXPECT_TRUE(events.timeOfNote("Lead Player: You"));
    EXPECT_EQ(t.mTrumpSuit, Card::SUIT::Spade);
    EXPECT_TRUE(userTurn());
}

TEST_F(DealTest, TheCountDownRunsFrom6AtOneSecondStepsIntoTheNextHand) {
    start();
    autopilot();
    ASSERT_TRUE(run([&] { return !events.scoredAt.empty(); }, 300));
    // A non-empty result means that the match is over, and then there is no count-down to measure.
    if (!events.results.front().empty()) GTEST_SKIP() << "the first hand ended the match";
    const double scored = events.scoredAt.front();
    for (int n = 6; n >= 1; --n) {
        const std::string text = "New game starts in " + std::to_string(n);
        ASSERT_TRUE(run([&] { return events.timeOfNote(text).has_value(); }, 10)) << text;
        // The 6 appears 0.5 s after scoring and each number follows a second later, so the 1
        // appears at 5.5 s.
        EXPECT_NEAR(*events.timeOfNote(text) - scored, 0.5 + (6 - n), 1e-9) << text;
    }
    EXPECT_TRUE(shown(scene::kProgressScreen));
    const double one = *events.timeOfNote("New game starts in 1");
    ASSERT_TRUE(run([&] { return !shown(scene::kProgressScreen); }, 5));
    // The last number stays for 0.8 s, not a full second, before the screen closes.
    EXPECT_NEAR(world.time() - one, 0.8, 1e-9);
    // The counter must be back at 6 by now, or the next count-down would start from the wrong
    // number.
    EXPECT_EQ(table().timer, 6);
    // The cards fly back, the deck is rebuilt and a new dealer is drawn.
    ASSERT_TRUE(run([&] { return events.decks == 2; }, 10));
    // The sum is 0.8 + 1.0 + 1.55 + 0.7 = 4.05 s after the last number, with a slack of three
    // frames.
    EXPECT_NEAR(world.time() - one, 0.8 + 1.0 + 31 * 0.05 + 0.7, 0.05);
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(table().mPlayerScores[seat]->text(), "0");
}

TEST_F(DealTest, DepthsKeepGrowingFromHandToHand) {
    start();
    autopilot();
    GamePlayScript& t = table();
    ASSERT_TRUE(run([&] { return t.hasPlayers() && !t.player(0).getCards().empty(); }));
    const int first = cardOf(t.player(0).getCards().front()).mDepth;
    EXPECT_EQ(first, 5 + 10);
    // Waiting for the second deck matters: the cards of the first hand would otherwise meet the
    // condition at once.
    ASSERT_TRUE(run([&] { return events.decks == 2 && !t.player(0).getCards().empty(); }, 300));
    // The same position goes from depth 15 to 175, which shows that the depth counter is not reset
    // between hands.
    EXPECT_EQ(cardOf(t.player(0).getCards().front()).mDepth, first + 160);
}

}  // namespace
