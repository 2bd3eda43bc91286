// The table under rules other than the original ones, played through the scene: the final
// pass, the deal in turn, the doubling panel, the Pair and the trump on request, by tap and
// by keys.
#include "ai/Level.h"
#include "rules/Seats.h"
#include "table/BidDialog.h"
#include "table/HintGiver.h"
#include "table/RuleControls.h"
#include "table/RunRules.h"
#include "table/SeatLevels.h"
#include "table/TableCues.h"
#include "table/TableFixture.h"

namespace {

// First halves that make every classic computer seat pass.
const std::vector<std::string> kWeakUser{"KH", "QH", "8H", "7H"};
// Kings, Queens, Eights and Sevens carry no points, so these halves give a seat nothing to bid on.
const std::vector<std::string> kWeak1{"KS", "QS", "8S", "7S"};
const std::vector<std::string> kWeak2{"KD", "QD", "8D", "7D"};
const std::vector<std::string> kWeak3{"KC", "QC", "8C", "7C"};

class RuleOptionsTest : public TableFixture {
  protected:
    // The rules must be parsed and provided before the table starts. The parse result is used
    // unchecked, so `ruleText` has to be valid. Cards, dealer and seat levels are likewise set by
    // the tests before this call.
    void play(const char* ruleText) {
        runRules.rules = *rules::parseTableRules(ruleText);
        world.provide<RunRules>(&runRules);
        start();
    }
    // A tap (or a mouse click) on the middle of a control.
    void tap(const std::string& name) {
        // A failed assertion here leaves only this helper, not the test that called it; the test
        // goes on and fails at its next check.
        eng::Node* n = node(name);
        ASSERT_TRUE(n && n->activeInHierarchy()) << name << " is not up";
        const eng::Rect box = n->getComponent<eng::Collider>()->worldBounds();
        const eng::Vec2 at = world.worldToScreen({box.x + box.w / 2, box.y + box.h / 2});
        // Press and release go into separate frames at the same point, so the game sees them one
        // after the other, as with a real tap.
        world.input().queuePointer({1, eng::PointerPhase::Down, at});
        eng::runFrames(world, clock, 1);
        world.input().queuePointer({1, eng::PointerPhase::Up, at});
        eng::runFrames(world, clock, 1);
    }
    void key(eng::Key k) {
        world.input().queueKey(k);
        eng::runFrames(world, clock, 1);
    }
    RuleControls& controls() { return *table().node().getComponent<RuleControls>(); }
    std::string question() { return controls().mDoubleQuestion->text(); }
    bool noted(const std::string& text) { return events.timeOfNote(text).has_value(); }
    TableCues& cues() { return *world.findComponent<TableCues>(); }
    // A hidden line reads as an empty text, so text left over in an unused line is not mistaken
    // for something shown.
    std::string summaryLine(int n) {
        eng::Node* line = node("HandSummary")->child("Line" + std::to_string(n));
        return line->activeSelf() ? line->getComponent<eng::Label>()->text() : "";
    }

    // The world is given a pointer to this, so it is a member and not a local of `play`.
    RunRules runRules;
};

TEST_F(RuleOptionsTest, APassIsFinalTheUserIsNotAskedAgain) {
    // Seat 2 holds one Ace and bids 17; under the open auction the user would be asked again.
    deal({kWeakUser, kWeak1, {"AD", "KD", "QD", "8D"}, kWeak3});
    // Play goes down the seat numbers, so after dealer 1 the user calls first, then seats 3, 2 and
    // 1.
    dealer = 1;
    play("auction=pass-final");
    userBids(0);
    ASSERT_TRUE(run([&] { return table().mBidWinnerLabel->text() != ""; }));
    // The whole list is compared, so a second question to the user would show up as an extra call.
    // Three seats have passed and seat 2 is left with its 17.
    EXPECT_EQ(events.bids, (std::vector<std::pair<int, int>>{{0, 0}, {3, 0}, {2, 17}, {1, 0}}));
    EXPECT_EQ(table().mHighestBidder, 2);
    EXPECT_FALSE(shown(scene::kBidDialog));
}

TEST_F(RuleOptionsTest, TheDealGoesRoundInPlayOrderAndEverySeatDeals) {
    std::vector<int> dealers;
    events.onDealerHook = [&](GamePlayScript&, int seat) { dealers.push_back(seat); };
    autopilot();
    play("dealer=in-turn");
    // Five deals are one more than there are seats, so the round is seen to close and start again.
    ASSERT_TRUE(run([&] { return dealers.size() >= 5; }, 3000));
    for (std::size_t i = 1; i < dealers.size(); ++i)
        EXPECT_EQ(dealers[i], rules::nextInPlayOrder(dealers[i - 1])) << "hand " << i + 1;
}

TEST_F(RuleOptionsTest, TheUserDoublesAForcedFifteenByTapAndTheScoreIsDoubled) {
    deal({kWeakUser, kWeak1, kWeak2, kWeak3});
    dealer = 1;  // everybody passes: Zarazo is held to 15, the user is asked first
    play("double=on");
    userBids(0);
    ASSERT_TRUE(runUntilShown(scene::kDoubleDialog));
    EXPECT_EQ(question(), "Zarazo bid 15. Double?");
    EXPECT_EQ(controls().mDoubleYes->node().child("Caption")->getComponent<eng::Label>()->text(),
              "Double");
    tap(scene::kDoubleYes);
    EXPECT_FALSE(shown(scene::kDoubleDialog));
    EXPECT_TRUE(noted("You doubled"));
    EXPECT_EQ(table().mBidWinnerLabel->text(), "Zarazo (15) x2");
    // The classic bidder's side never redoubles; the second opponent is not asked any more.
    ASSERT_TRUE(run([&] { return noted("Rovuzu: no redouble"); }));
    EXPECT_TRUE(noted("Zarazo: no redouble"));
    EXPECT_FALSE(noted("Riru: no double"));
    // Refusals are announced as notes but not recorded as doubles: the list holds the user's call
    // alone.
    EXPECT_EQ(table().record().doubles,
              (std::vector<rules::DoubleCall>{{0, rules::DoubleKind::Double}}));
    EXPECT_EQ(table().record().multiplier(), 2);
    EXPECT_EQ(cues().mSeatBid[0]->text(), "Doubled");
    EXPECT_EQ(cues().mSeatBid[1]->text(), "Bid 15");

    // The autopilot takes over only now, since the bid and the answer to the double had to come
    // from the test.
    autopilot();
    ASSERT_TRUE(run([&] { return !events.scoredAt.empty(); }, 900));
    EXPECT_EQ(summaryLine(2), "You doubled");
    const int zarazoSide =
        table().player(1).getCurrentPoints() + table().player(3).getCurrentPoints();
    // The bidding side is seats 1 and 3. How the cards fall is left open, so the test works out
    // whether 15 was reached: a doubled hand moves that side's score up by 2 if it was and down by
    // 2 if not.
    EXPECT_EQ(table().mTheirScore, zarazoSide >= 15 ? 2 : -2);
}

struct DoubleKeyCase {
    eng::Key key;
    bool doubled;
};

class DoubleKeyTest : public RuleOptionsTest,
                      public ::testing::WithParamInterface<DoubleKeyCase> {};

// Each key must close the dialog and leave exactly one of the two notes. A refusal adds nothing to
// the recorded doubles.
TEST_P(DoubleKeyTest, EnterSaysNoAndTheDAndNKeysAnswer) {
    deal({kWeakUser, kWeak1, kWeak2, kWeak3});
    dealer = 1;
    play("double=on");
    userBids(0);
    ASSERT_TRUE(runUntilShown(scene::kDoubleDialog));
    key(GetParam().key);
    const bool doubled = GetParam().doubled;
    EXPECT_FALSE(shown(scene::kDoubleDialog));
    EXPECT_EQ(noted("You doubled"), doubled);
    EXPECT_EQ(noted("You: no double"), !doubled);
    EXPECT_EQ(table().record().doubles.size(), doubled ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, DoubleKeyTest,
                         ::testing::Values(DoubleKeyCase{eng::Key::Enter, false},
                                           DoubleKeyCase{eng::Key::N, false},
                                           DoubleKeyCase{eng::Key::D, true}));

class DoubleHintTest : public RuleOptionsTest,
                       public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(DoubleHintTest, TheHintLightsTheStrongLevelsAnswerAndAnswersNothing) {
    deal({GetParam(), kWeak1, kWeak2, kWeak3});
    dealer = 1;  // Zarazo is held to 15
    play("double=on");
    userBids(0);
    ASSERT_TRUE(runUntilShown(scene::kDoubleDialog));
    // The expected answer is asked of the strong level with the user's own view of the table, so
    // the test does not fix what a given hand should do. It only requires the hint to agree.
    const bool strongDoubles = ai::chooseDouble(ai::Level::Strong, table().seatView(0));
    auto* hint = world.findComponent<HintGiver>();
    ASSERT_TRUE(hint->canHint());
    ASSERT_TRUE(hint->giveHint());
    ASSERT_NE(hint->hinted(), nullptr);
    EXPECT_EQ(hint->hinted()->name(), strongDoubles ? scene::kDoubleYes : scene::kDoubleNo);
    // The dialog must still be up and no double recorded, since a hint only points at a button.
    EXPECT_TRUE(shown(scene::kDoubleDialog));
    EXPECT_TRUE(table().record().doubles.empty());
}

// One half holds the top four hearts, worth 3 + 2 + 1 + 1 = 7 points, the other no points at all.
INSTANTIATE_TEST_SUITE_P(Hands, DoubleHintTest,
                         ::testing::Values(std::vector<std::string>{"JH", "9H", "AH", "TH"},
                                           kWeakUser));

TEST_F(RuleOptionsTest, TheUserRedoublesAGoodOpponentsDouble) {
    // The user bids 28 at once; Rovuzu, asked first, holds the top four hearts: the good level
    // doubles 28 with them.
    deal({kWeak1, kWeak2, kWeak3, {"JH", "9H", "AH", "TH"}});
    dealer = 1;
    SeatLevels levels;
    // Seats 1 and 3 are the user's opponents and play at the good level; the partner in seat 2
    // stays classic.
    levels.fixed = {ai::Level::Classic, ai::Level::Good, ai::Level::Classic, ai::Level::Good};
    world.provide<SeatLevels>(&levels);
    play("double=on");
    userBids(28);
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    // Button 1 is spades, the suit of the user's four cards here; button 0, pressed in the Pair
    // tests, is hearts.
    press(scene::kSuitButtons[1]);
    ASSERT_TRUE(runUntilShown(scene::kDoubleDialog));
    EXPECT_TRUE(noted("Rovuzu doubled"));
    EXPECT_EQ(question(), "Rovuzu doubled. Redouble?");
    EXPECT_EQ(controls().mDoubleYes->node().child("Caption")->getComponent<eng::Label>()->text(),
              "Redouble");
    key(eng::Key::D);
    EXPECT_TRUE(noted("You redoubled"));
    // Double and redouble multiply: 2 times 2.
    EXPECT_EQ(table().record().multiplier(), 4);
    EXPECT_EQ(table().mBidWinnerLabel->text(), "You (28) x4");
    EXPECT_EQ(cues().mSeatBid[0]->text(), "Bid 28");
    EXPECT_EQ(cues().mSeatBid[3]->text(), "Doubled");
    // The round is over: the second half is dealt.
    ASSERT_TRUE(run([&] { return table().player(0).getCards().size() == 8; }));
    EXPECT_FALSE(noted("Riru: no redouble"));
}

// The user bids 20 in hearts and leads the Jack of spades; Rovuzu holds no spade and shows
// the trump (automatic) or plays on (on request); the user takes the trick.
class PairTest : public RuleOptionsTest {
  protected:
    void SetUp() override {
        RuleOptionsTest::SetUp();
        // All eight cards of each seat are laid down, because the first trick must come out the
        // same each time. Seat 3 has only clubs, and the user holds the King and Queen of hearts,
        // its trump suit.
        deal({"JS", "KH", "QH", "8H", "7H", "9D", "AD", "TD"},
             {"KS", "QS", "8S", "7S", "JH", "9H", "AH", "TH"},
             {"KD", "QD", "8D", "7D", "9S", "AS", "TS", "JD"},
             {"KC", "QC", "8C", "7C", "JC", "9C", "AC", "TC"});
        dealer = 1;
    }
    // Brings the table to the user's second lead: the trump is out and the user's side has won a
    // trick. Before the first lead neither is true, so the offer must not be up yet.
    void bidAndLead(const char* ruleText) {
        play(ruleText);
        userBids(20);
        ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
        press(scene::kSuitButtons[0]);
        ASSERT_TRUE(run([&] { return userTurn(); }));
        EXPECT_FALSE(controls().pairOffered()) << "the trump is hidden and no trick is won";
        playUserCard("JS");
        // The trick count is needed as well, since the user's turn alone would not tell the second
        // lead from the first.
        ASSERT_TRUE(run([&] { return userTurn() && table().tricksTaken() == 1; }));
        ASSERT_EQ(events.trickWinners, std::vector<int>{0});
    }
};

TEST_F(PairTest, TheUsersPairByTapLowersItsBidByFour) {
    bidAndLead("pair=on");
    ASSERT_TRUE(controls().pairOffered());
    tap(scene::kPairButton);
    EXPECT_TRUE(noted("You declared the Pair: bid 20 \u2192 16"));
    EXPECT_EQ(table().mCurrentBid, 16);
    EXPECT_EQ(table().mBidWinnerLabel->text(), "You (16)");
    ASSERT_TRUE(table().record().pair);
    // Seat 0, one trick completed before the declaration, and 20 - 4 = 16 as the new bid.
    EXPECT_EQ(*table().record().pair, (rules::PairDeclared{0, 1, 16}));
    EXPECT_FALSE(controls().pairOffered()) << "once a hand";
    EXPECT_EQ(cues().mSeatBid[0]->text(), "Bid 16");
    EXPECT_TRUE(userTurn()) << "the user still plays its card";
}

TEST_F(PairTest, ThePKeyDeclaresThePair) {
    bidAndLead("pair=on");
    key(eng::Key::P);
    EXPECT_EQ(table().mCurrentBid, 16);
}

TEST_F(PairTest, PlayingACardWithoutDeclaringLetsThePairGo) {
    bidAndLead("pair=on");
    // The offer goes with the card: once the user has led to the trick, the Pair is neither
    // offered nor recorded.
    playUserCard("AD");
    EXPECT_FALSE(controls().pairOffered());
    EXPECT_FALSE(table().record().pair);
}

TEST_F(PairTest, OnRequestTheTrumpStaysHiddenUntilSomebodyAsks) {
    // Rovuzu (classic) asks for the trump at once: the Pair is offered to the user as before.
    bidAndLead("trump=on-request,pair=on");
    EXPECT_TRUE(noted("Rovuzu asked for the trump"));
    // The reveal is credited to seat 3, the one that asked, and not to the bidder who chose the
    // trump.
    EXPECT_EQ(events.reveals, std::vector<int>{3});
    EXPECT_TRUE(controls().pairOffered());
}

// The user bids 20 in spades and leads the Seven of hearts; Rovuzu takes it with the Jack and
// leads the Jack of clubs, which the user cannot follow while the trump is hidden.
class ShowTrumpTest : public RuleOptionsTest {
  protected:
    void SetUp() override {
        RuleOptionsTest::SetUp();
        // The user has a single heart and no club, so after its 7H it can follow neither a second
        // heart nor the Jack of clubs. Seats 2 and 1 both have clubs and follow before the user's
        // turn comes.
        deal({"7H", "7S", "KS", "QS", "9D", "TD", "JD", "AD"},
             {"8H", "KH", "QH", "TH", "AC", "9S", "AS", "TS"},
             {"KD", "QD", "8D", "7D", "9H", "AH", "9C", "TC"},
             {"KC", "QC", "8C", "7C", "JH", "JC", "JS", "8S"});
        dealer = 1;
    }
    void untilUserCannotFollow() {
        play("trump=on-request");
        userBids(20);
        ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
        press(scene::kSuitButtons[1]);
        ASSERT_TRUE(run([&] { return userTurn(); }));
        EXPECT_FALSE(controls().showTrumpOffered()) << "the user leads";
        playUserCard("7H");
        ASSERT_TRUE(run([&] { return userTurn(); }));
        // Three cards on the table mean the user plays last to the second trick, not first to a
        // new one.
        ASSERT_EQ(table().record().current.size(), 3);
        ASSERT_TRUE(controls().showTrumpOffered());
        ASSERT_FALSE(table().record().trumpRevealed());
    }
};

TEST_F(ShowTrumpTest, AskingShowsTheTrumpAndBindsTheUserToIt) {
    // An assertion that fails inside the helper only returns from the helper; this wrapper ends
    // the test as well, so nothing below runs on a table in the wrong state.
    ASSERT_NO_FATAL_FAILURE(untilUserCannotFollow());
    for (eng::Node* c : table().player(0).getCards())
        EXPECT_TRUE(c->getComponent<DragDropItemEx>()->mIsActive) << "any card plays on";
    tap(scene::kShowTrumpButton);
    EXPECT_TRUE(noted("You asked for the trump"));
    EXPECT_TRUE(table().record().trumpRevealed());
    EXPECT_FALSE(controls().showTrumpOffered());
    // Seven cards are left after the 7H. Asking obliges the user to play a trump, so the three
    // spades stay active and the four diamonds do not. Before the question all seven could be
    // played.
    for (eng::Node* c : table().player(0).getCards())
        EXPECT_EQ(c->getComponent<DragDropItemEx>()->mIsActive, c->name().starts_with("spade"))
            << c->name();
}

TEST_F(ShowTrumpTest, TheHintAsksWhenTheOpponentsHoldATrickWithPoints) {
    ASSERT_NO_FATAL_FAILURE(untilUserCannotFollow());
    // Rovuzu's Jack of clubs holds the Nine and the Ace: six points.
    ASSERT_EQ(table().record().current[0].card,
              rules::Card(rules::Suit::Club, rules::Strength::Jack));
    auto* hint = world.findComponent<HintGiver>();
    ASSERT_TRUE(hint->giveHint());
    ASSERT_NE(hint->hinted(), nullptr);
    // Seat 3 is an opponent and its Jack, the highest club, holds the trick. The user has trumps
    // to take it with, but the hint only points at the button and reveals nothing.
    EXPECT_EQ(hint->hinted()->name(), scene::kShowTrumpButton);
    EXPECT_FALSE(table().record().trumpRevealed()) << "a hint asks nothing";
}

TEST_F(ShowTrumpTest, EnterPlaysOn) {
    ASSERT_NO_FATAL_FAILURE(untilUserCannotFollow());
    // The cards on the table are counted before and after the key: one more shows that Enter
    // played a card and did not ask for the trump.
    const std::size_t before = table().mPlayerToCardMap.size();
    key(eng::Key::Enter);
    EXPECT_EQ(table().mPlayerToCardMap.size(), before + 1);
    EXPECT_FALSE(table().record().trumpRevealed());
    EXPECT_FALSE(controls().showTrumpOffered());
}

TEST_F(ShowTrumpTest, TheTKeyAsks) {
    ASSERT_NO_FATAL_FAILURE(untilUserCannotFollow());
    key(eng::Key::T);
    EXPECT_TRUE(table().record().trumpRevealed());
}

TEST_F(RuleOptionsTest, UnderTheOriginalRulesNoneOfTheNewControlsEverShows) {
    autopilot();
    bool seen = false;
    play("original");
    ASSERT_TRUE(run(
        [&] {
            // The result is kept across frames, because a control could come up and vanish again
            // long before the third hand is scored. A single look at the end would miss it.
            seen = seen || shown(scene::kDoubleDialog) || shown(scene::kPairButton) ||
                   shown(scene::kShowTrumpButton);
            return events.scoredAt.size() >= 3;
        },
        3000));
    EXPECT_FALSE(seen);
}

}  // namespace
