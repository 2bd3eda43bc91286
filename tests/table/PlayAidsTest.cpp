// The aids to play at the table: the game speed, tap to play, the keyboard, the last trick,
// keeping it on the table, the hint, the sort by rank and what the cues say.
#include <cmath>
#include <set>

#include "ads/AdHelper.h"
#include "ads/AdSettings.h"
#include "ads/HouseAdNetwork.h"
#include "interaction/GameSettings.h"
#include "interaction/KeyFocus.h"
#include "table/BidDialog.h"
#include "table/CardText.h"
#include "table/FingerFeedback.h"
#include "table/HintGiver.h"
#include "table/LastTrickView.h"
#include "table/TableCues.h"
#include "table/TableFixture.h"

namespace {

// Plays hands through queued touches, keys and stored preferences, and checks what the table
// shows, records and times. In PlayAidsTest the autopilot brings the table to a wanted position,
// takeOverWhen() removes it, and tap() or key() then act for the user, each running the frames
// that take up the input. To prove that an aid leaves the game alone, playOneHand() plays a seeded
// hand in a world of its own, once plain and once with the aid in use, and sameNotes() compares
// both records by text and time. The closing tests put a full-screen advert over the table and
// check that the game beneath it waits.
constexpr double kFrame = 1.0 / 60.0;

class PlayAidsTest : public TableFixture {
  protected:
    eng::PreferenceStore& prefs() { return world.preferences(); }
    // Lets the autopilot bid and play until `when` holds at the user's turn, then takes the
    // seat over (the autopilot thinks for long, so the test acts first).
    bool takeOverWhen(const std::function<bool()>& when) {
        // The pilot is removed even when the wait fails, so it cannot play on into the caller's
        // checks. The caller has to look at the result, because a false one means the position was
        // not reached.
        Autopilot& pilot = autopilot(20);
        const bool ok = run([&] { return userTurn() && when(); }, 3000);
        pilot.node().destroyImmediate();
        return ok;
    }
    // Reads the flag on each card's drag item: the active ones may be played now, the others are
    // blocked. The order of the hand is kept, so front() is the first such card in it.
    std::vector<eng::Node*> cardsWhere(bool active) {
        std::vector<eng::Node*> out;
        for (eng::Node* c : table().player(0).getCards())
            if (c->getComponent<DragDropItemEx>()->mIsActive == active) out.push_back(c);
        return out;
    }
    // True only when the hand holds both blocked and playable cards. A test that waits for this
    // may take front() of either list without checking for an empty one.
    bool mustFollow() { return !cardsWhere(false).empty() && !cardsWhere(true).empty(); }
    // Down and up go to the same point in separate frames, so the table sees a press and then a
    // release. A failed ASSERT ends only this helper; the calling test runs on.
    void tap(eng::Node* card) {
        const std::optional<eng::Vec2> p = touchPoint(card);
        ASSERT_TRUE(p.has_value()) << card->name() << " cannot be touched";
        world.input().queuePointer({1, eng::PointerPhase::Down, *p});
        eng::runFrames(world, clock, 1);
        world.input().queuePointer({1, eng::PointerPhase::Up, *p});
        eng::runFrames(world, clock, 1);
    }
    // Looks only at the cards lying in the trick now. It has to be asked soon after the play,
    // since the map is emptied once the trick is over.
    bool played(eng::Node* card) {
        for (const PlayerToCard& e : table().mPlayerToCardMap)
            if (e.mCard == card) return true;
        return false;
    }
    // Queues the press alone. A test that depends on letting the key go queues the key-up itself.
    void key(eng::Key k) {
        world.input().queueKey(k);
        eng::runFrames(world, clock, 1);
    }
};

// --- the game speed ---

struct SpeedCase {
    settings::Speed speed;
    // Multiplies durations, so a smaller factor means a faster game: at 0.6 the 1.5 seconds
    // between two bids become 0.9.
    double factor;
};

class GameSpeedTest : public PlayAidsTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GameSpeedTest, ScalesTheAuctionTurnsAndTheCountDown) {
    const SpeedCase c = GetParam();
    // Stored before start(), so the whole auction runs at this speed.
    settings::setSpeed(prefs(), c.speed);
    EXPECT_DOUBLE_EQ(settings::durationFactor(c.speed), c.factor);
    dealer = 0;  // seats 3, 2 and 1 bid before the user
    start();
    autopilot(0);
    ASSERT_TRUE(run([&] { return events.bids.size() >= 3; }));
    // The times at which bids were announced, in order. Three of them give the two gaps measured
    // below; at the slow speed each gap is 1.5 * 1.5 = 2.25 seconds.
    std::vector<double> bidNotes;
    for (const auto& n : events.notes)
        if (n.text.find(" Bid : ") != std::string::npos) bidNotes.push_back(n.time);
    ASSERT_GE(bidNotes.size(), 3u);
    EXPECT_NEAR(bidNotes[1] - bidNotes[0], 1.5 * c.factor, 1e-6);
    EXPECT_NEAR(bidNotes[2] - bidNotes[1], 1.5 * c.factor, 1e-6);

    // Once 5 has been announced 6 has been too, so both times can be read. Their difference is one
    // step of the count-down, 0.3 seconds at the fastest speed.
    ASSERT_TRUE(run([&] { return events.timeOfNote("New game starts in 5").has_value(); }, 600));
    EXPECT_NEAR(
        *events.timeOfNote("New game starts in 5") - *events.timeOfNote("New game starts in 6"),
        1.0 * c.factor, 1e-6);
    // A dealt card's flight is a card motion: it takes its share of the time too.
    EXPECT_NEAR(table().paced(0.5), 0.5 * c.factor, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GameSpeedTest,
                         ::testing::Values(SpeedCase{settings::Speed::Slow, 1.5},
                                           SpeedCase{settings::Speed::Normal, 1.0},
                                           SpeedCase{settings::Speed::Fast, 0.6},
                                           SpeedCase{settings::Speed::VeryFast, 0.3}));

TEST_F(PlayAidsTest, ASpeedChangedAtTheTablePacesTheNextMotion) {
    start();
    ASSERT_DOUBLE_EQ(table().paced(0.5), 0.5);  // the normal pace, read once
    // The pace has already been read once, so a table that held on to that first value would still
    // give 0.5 below.
    settings::setSpeed(prefs(), settings::Speed::Fast);
    EXPECT_DOUBLE_EQ(table().paced(0.5), 0.5 * 0.6);
    prefs().deleteAll();
    EXPECT_DOUBLE_EQ(table().paced(0.5), 0.5);
    // A different store with its own speed: the pace must follow the store the world uses now, not
    // only changes within the first one. Slow gives 0.5 * 1.5 = 0.75.
    eng::MemoryPreferenceStore other;
    other.replaceAll({{settings::kSpeedKey, std::int32_t(settings::Speed::Slow)}});
    world.setPreferences(&other);
    EXPECT_DOUBLE_EQ(table().paced(0.5), 0.5 * 1.5);
    // `other` is local to this test while the world belongs to the fixture, so the world must let
    // go of it before it is destroyed.
    world.setPreferences(nullptr);
}

TEST_F(PlayAidsTest, AnUnknownStoredSpeedPlaysAtTheNormalPace) {
    // One number too large and one negative: neither may be taken for a speed.
    prefs().setInt(settings::kSpeedKey, 9);
    EXPECT_EQ(settings::speed(prefs()), settings::Speed::Normal);
    prefs().setInt(settings::kSpeedKey, -1);
    EXPECT_EQ(settings::speed(prefs()), settings::Speed::Normal);
}

// --- tap to play ---

struct TapCase {
    const char* name;
    bool tapToPlay;
    // Picks the card to tap: one the rules forbid at this moment, or else one that may be played.
    bool blockedCard;
    bool playedExpected;
};

class TapTest : public PlayAidsTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, FollowsTheRulesOfADrop) {
    const TapCase c = GetParam();
    settings::setTapToPlay(prefs(), c.tapToPlay);
    start();
    // The case decides which kind of card is tapped, so the position must offer both kinds.
    ASSERT_TRUE(takeOverWhen([&] { return mustFollow(); }));
    eng::Node* card = (c.blockedCard ? cardsWhere(false) : cardsWhere(true)).front();
    const std::size_t before = table().player(0).getCards().size();
    tap(card);
    EXPECT_EQ(played(card), c.playedExpected);
    // A played card leaves the hand at once, and a refused or returned one stays in it.
    EXPECT_EQ(table().player(0).getCards().size(), before - (c.playedExpected ? 1 : 0));
    eng::Node* reason = node("BlockedReason");
    ASSERT_NE(reason, nullptr);
    // The reason depends on the card alone: a blocked one explains itself in both modes, while a
    // playable card that merely goes back in drag mode says nothing.
    EXPECT_EQ(reason->activeInHierarchy(), c.blockedCard);
    if (c.blockedCard) {
        // The expected suit is read from the table's dropped card, since which suit the user has
        // to follow depends on how the hand went.
        const std::string led = suitName(cardOf(table().getDroppedCard()).suit());
        EXPECT_TRUE(reason->child("Text")->activeInHierarchy()) << "an empty pill";
        EXPECT_EQ(reason->child("Text")->getComponent<eng::Label>()->text(), "Follow suit: " + led);
        // It shakes, and comes to rest straight again.
        runFor(0.1);
        EXPECT_NE(card->rotation().z, 0.0f);
        runFor(0.3);
        EXPECT_NEAR(card->rotation().z, 0.0f, 1e-3);
        // 0.4 seconds have passed since the tap, so the text must be gone by kReasonSeconds + 0.4
        // after it.
        runFor(FingerFeedback::kReasonSeconds);
        EXPECT_FALSE(reason->activeInHierarchy());
    }
}

// Each case's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TapTest,
                         ::testing::Values(TapCase{"TapPlaysAPlayableCard", true, false, true},
                                           TapCase{"TapOnABlockedCardShakes", true, true, false},
                                           TapCase{"DragModeTapReturns", false, false, false},
                                           TapCase{"DragModeBlockedShakes", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayAidsTest, InTapModeADragLetGoOverTheHandStillGoesBack) {
    settings::setTapToPlay(prefs(), true);
    start();
    ASSERT_TRUE(takeOverWhen([] { return true; }));
    eng::Node* card = cardsWhere(true).front();
    // Dragged about and let go over the hand: a drag, so the card goes back.
    gesture(card, {0.2f, 0});
    EXPECT_FALSE(played(card));
}

// --- the keyboard ---

TEST_F(PlayAidsTest, AHandIsPlayedFromTheDealToTheScoreByPressingEnterAlone) {
    start();
    ASSERT_TRUE(run(
        [&] {
            // The waiting condition does the playing itself: each time it is asked it presses
            // Enter, lets a quarter of a second pass and reports not done, until the hand has a
            // result.
            if (!events.results.empty()) return true;
            world.input().queueKey(eng::Key::Enter);
            runFor(0.25);
            return false;
        },
        900));
    // The 32 cards make eight tricks of four, and the user's seat 0 must appear in each of them.
    ASSERT_EQ(events.tricks.size(), 8u);
    for (const auto& trick : events.tricks) {
        bool userPlayed = false;
        for (const auto& [seat, name] : trick) userPlayed = userPlayed || seat == 0;
        EXPECT_TRUE(userPlayed);
    }
    bool userBid = false;
    // A pass is recorded as a bid of 0, so this asks only whether the user answered, not whether a
    // value was named.
    for (const auto& [seat, amount] : events.bids) userBid = userBid || seat == 0;
    EXPECT_TRUE(userBid) << "the user never answered in the auction";
}

TEST_F(PlayAidsTest, ArrowsMoveOverThePlayableCardsOnlyAndEnterPlaysTheFocusedOne) {
    start();
    // At least one blocked card has to be in the hand, or skipping it could not be seen, and two
    // playable ones are needed for an arrow to move between.
    ASSERT_TRUE(takeOverWhen([&] { return mustFollow() && cardsWhere(true).size() >= 2; }));
    auto* focus = world.findComponent<KeyFocus>();
    ASSERT_NE(focus, nullptr);
    eng::runFrames(world, clock, 1);
    const std::vector<eng::Node*> playable = cardsWhere(true);
    EXPECT_FALSE(focus->ringShown()) << "the ring shows before any key";
    // The focus starts on the first playable card: the first Right reaches the second.
    key(eng::Key::Right);
    EXPECT_TRUE(focus->ringShown());
    // Kept in a variable because the list of playable cards changes once this card has been
    // played.
    eng::Node* second = focus->focused();
    EXPECT_EQ(second, playable[1]);
    key(eng::Key::Left);
    EXPECT_EQ(focus->focused(), playable.front());
    key(eng::Key::Right);
    // Space must play the focused card as Enter does; Enter is covered by the hand played above.
    key(eng::Key::Space);
    EXPECT_TRUE(played(second));
}

// The ring around a hand card, and the hint's light, leave the corner index of every other card
// of the hand in sight (the cards overlap: a ring around the whole card would cross the next).
TEST_F(PlayAidsTest, TheRingAndTheHintLeaveTheOtherCardsIndicesInSight) {
    start();
    ASSERT_TRUE(takeOverWhen([&] { return cardsWhere(true).size() >= 5; }));
    eng::runFrames(world, clock, 1);
    // Nodes are placed by their middle, so half the sprite's size is taken off to reach the lower
    // left corner.
    auto boxOf = [](const eng::Node& n) {
        const eng::Vec3 at = n.position();
        const eng::Vec2 size = n.getComponent<eng::Sprite>()->size;
        return eng::Rect{at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
    };
    auto expectIndicesInSight = [&](const eng::Rect& ring, eng::Node* around, const char* what) {
        for (eng::Node* other : table().player(0).getCards()) {
            if (other == around) continue;
            const eng::Rect card = other->getComponent<eng::Collider>()->worldBounds();
            // The index is taken as a strip 0.12 wide at the card's left edge, over the top 40
            // percent of its height. For a card from y = 0 to 1 that is the part from 0.6 to 1.
            const eng::Rect index{card.x, card.y + card.h * 0.6f, 0.12f, card.h * 0.4f};
            // Two boxes overlap when each begins before the other ends, on both axes. The
            // comparisons are strict, so a ring that just touches an index does not cover it.
            const bool covered = ring.x < index.x + index.w && index.x < ring.x + ring.w &&
                                 ring.y < index.y + index.h && index.y < ring.y + ring.h;
            EXPECT_FALSE(covered) << what << " around " << around->name()
                                  << " crosses the index of " << other->name();
        }
    };
    auto* focus = world.findComponent<KeyFocus>();
    ASSERT_NE(focus, nullptr);
    for (std::size_t i = 0; i < cardsWhere(true).size(); ++i) {
        // Tab brings in the keyboard focus the first time, and Right then moves on by one card
        // each round. Nothing is played here, so the number of playable cards stays the same
        // throughout the loop.
        key(i == 0 ? eng::Key::Tab : eng::Key::Right);
        // When no ring is up after the key, one more Right is pressed before the ring is required.
        if (!focus->ringShown()) key(eng::Key::Right);
        ASSERT_TRUE(focus->ringShown());
        expectIndicesInSight(boxOf(*node("FocusRing")), focus->focused(), "the ring");
    }
    auto* hint = world.findComponent<HintGiver>();
    ASSERT_TRUE(hint && hint->giveHint());
    eng::runFrames(world, clock, 1);
    ASSERT_TRUE(shown("HintMark"));
    expectIndicesInSight(boxOf(*node("HintMark")), hint->hinted(), "the hint");
}

TEST_F(PlayAidsTest, DigitsTypeABidAndZeroPasses) {
    dealer = 1;  // the user bids first
    start();
    ASSERT_TRUE(runUntilShown(scene::kBidDialog));
    // Both digits arrive in the same frame and must be read together as 20. The 0 after the 2
    // completes a number and is not taken for a pass.
    world.input().queueKey({eng::Key::Digit, 2});
    world.input().queueKey({eng::Key::Digit, 0});
    eng::runFrames(world, clock, 1);
    ASSERT_FALSE(events.bids.empty());
    EXPECT_EQ(events.bids.back(), (std::pair<int, int>{0, 20}));
    EXPECT_FALSE(shown(scene::kBidDialog));
}

// Whether the user opens the auction (dealer 1) or answers three bids (dealer 0), Enter with
// nothing focused passes.
class EnterInTheBidDialog : public PlayAidsTest, public ::testing::WithParamInterface<int> {};

TEST_P(EnterInTheBidDialog, Passes) {
    dealer = GetParam();
    start();
    ASSERT_TRUE(runUntilShown(scene::kBidDialog));
    // Counted instead of assumed, because with dealer 0 three seats have answered before the user
    // and with dealer 1 none has.
    const std::size_t answers = events.bids.size();
    key(eng::Key::Enter);
    ASSERT_EQ(events.bids.size(), answers + 1);
    EXPECT_EQ(events.bids.back(), (std::pair<int, int>{0, 0}));
    EXPECT_FALSE(shown(scene::kBidDialog));
}
INSTANTIATE_TEST_SUITE_P(Dealers, EnterInTheBidDialog, ::testing::Values(1, 0));

TEST_F(PlayAidsTest, ZeroPassesAndAValueAtOrBelowTheHighestBidCannotBeTyped) {
    dealer = 0;  // three computer seats answer before the user
    start();
    ASSERT_TRUE(runUntilShown(scene::kBidDialog));
    const std::size_t answers = events.bids.size();
    world.input().queueKey({eng::Key::Digit, 1});
    world.input().queueKey({eng::Key::Digit, 5});  // 15 is never offered
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(events.bids.size(), answers);
    EXPECT_TRUE(shown(scene::kBidDialog));
    // The refused 1 and 5 may not linger: this 0 has to count as a pass and not as another digit
    // of a number begun earlier.
    world.input().queueKey({eng::Key::Digit, 0});
    eng::runFrames(world, clock, 1);
    ASSERT_EQ(events.bids.size(), answers + 1);
    EXPECT_EQ(events.bids.back(), (std::pair<int, int>{0, 0}));
}

// --- the last trick ---

// One hand with the autopilot in a world of its own; `eachFrame` may look and press.
std::vector<RecordingObserver::Note> playOneHand(
    const std::function<void(eng::World&, GamePlayScript&, RecordingObserver&)>& eachFrame,
    const std::function<void(eng::PreferenceStore&)>& choose = {}) {
    eng::World w;
    // The world's seed and the autopilot's seed are fixed, so two calls play the same hand and a
    // difference between their notes comes from the callbacks.
    w.random().seed(4242);
    // Runs before the scene is loaded, so the table finds the chosen preferences from its first
    // frame on.
    if (choose) choose(w.preferences());
    registerGameScene(w);
    RecordingObserver seen;
    w.provide<TableObserver>(&seen);
    Autopilot::Options o;
    o.user = Autopilot::User::Computer;
    o.think = 0.2;
    o.seed = 3;
    eng::Node& pilot = w.createNode("Autopilot");
    // The pilot is made before the game scene is loaded and would otherwise go when that load
    // replaces the scene.
    pilot.dontDestroyOnLoad();
    pilot.addComponent<Autopilot>(o);
    w.loadSceneNow(SceneNames::GAME);
    eng::VirtualClock c(kFrame, true);
    eng::runUntil(
        w, c,
        [&] {
            // The callback is called only when the table exists and its players are seated, so it
            // may use both without checking.
            if (auto* t = w.findComponent<GamePlayScript>(); t && t->hasPlayers())
                eachFrame(w, *t, seen);
            return !seen.results.empty();
        },
        900);
    // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(seen.results.size(), 1u);
    return seen.notes;
}

bool sameNotes(const std::vector<RecordingObserver::Note>& a,
               const std::vector<RecordingObserver::Note>& b) {
    // Comes first for the loop's sake too, which uses one index for both lists.
    if (a.size() != b.size()) return false;
    // Times are compared exactly. Both runs advance a virtual clock by the same steps, so even the
    // smallest difference means that something moved.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].time != b[i].time) return false;
    return true;
}

TEST(LastTrick, TheViewShowsTheLastTrickAndChangesNoTiming) {
    const auto plain = playOneHand([](eng::World&, GamePlayScript&, RecordingObserver&) {});
    std::size_t seenTricks = 0;
    int checked = 0;
    const auto looked = playOneHand([&](eng::World& w, GamePlayScript&, RecordingObserver& seen) {
        // Lets the rest run once for each trick: it goes on only in the frame where the number of
        // finished tricks has changed.
        if (seen.tricks.size() == seenTricks) return;
        seenTricks = seen.tricks.size();
        auto* view = w.findComponent<LastTrickView>();
        ASSERT_NE(view, nullptr);
        // Pressed with the L key: shown, then the cards by seat are the trick just taken.
        w.input().queueKey(eng::Key::L);
        ASSERT_TRUE(view->available());
        std::vector<std::pair<int, std::string>> shownTrick;
        for (const auto& p : view->trick())
            shownTrick.emplace_back(p.seat, cardName(cardText(p.suit, p.rank)));
        EXPECT_EQ(view->trick().size(), 4u);
        EXPECT_EQ(view->winner(), seen.trickWinners.back());
        for (std::size_t i = 0; i < view->trick().size(); ++i)
            EXPECT_EQ(view->trick()[i].seat, seen.tricks.back()[i].first);
        ++checked;
    });
    // Eight tricks, each looked at once. A lower count would mean that the checks inside the
    // callback were skipped.
    EXPECT_EQ(checked, 8);
    EXPECT_TRUE(sameNotes(plain, looked)) << "looking at the last trick moved the table's timings";
}

TEST(LastTrick, KeepingItOnTheTableChangesNoTiming) {
    const auto plain = playOneHand([](eng::World&, GamePlayScript&, RecordingObserver&) {});
    double takenAt = -1;
    bool sawKept = false;
    const auto kept = playOneHand(
        [&](eng::World& w, GamePlayScript& t, RecordingObserver& seen) {
            if (seen.tricks.size() != 1) return;
            // The first frame in which the finished trick is seen; the 0.6 seconds below count
            // from here.
            if (takenAt < 0) takenAt = w.time();
            // Long after a flight to the pile would have ended, and before the next lead,
            // the trick still lies in the middle.
            if (!t.mPlayerToCardMap.empty() || w.time() < takenAt + 0.6) return;
            const int winner = seen.trickWinners.front();
            eng::Node* first = t.player(winner).trickCards().front();
            const eng::Vec3 pile = t.mTrickTargets[std::size_t(winner)]->position();
            const eng::Vec3 at = first->position();
            // Stays true once seen. More than 0.3 units between the trick's first card and the
            // winner's pile means the card has not been taken there.
            sawKept = sawKept || std::hypot(at.x - pile.x, at.y - pile.y) > 0.3f;
        },
        [](eng::PreferenceStore& p) { settings::setKeepLastTrick(p, true); });
    // Also fails when the moment to look never came, so the comparison of notes cannot pass on a
    // hand in which nothing was kept.
    EXPECT_TRUE(sawKept);
    EXPECT_TRUE(sameNotes(plain, kept)) << "keeping the trick moved the table's timings";
}

// The button's middle in screen pixels.
eng::Vec2 screenPointOf(eng::World& w, const char* name) {
    // The node has to exist, since its position is read at once. The point is worked out from
    // where the button stands in the current frame.
    const eng::Vec3 at = w.find(name)->position();
    return w.worldToScreen({at.x, at.y});
}

TEST(LastTrick, HoldingTheButtonChangesNoTiming) {
    const auto plain = playOneHand([](eng::World&, GamePlayScript&, RecordingObserver&) {});
    std::size_t seenTricks = 0;
    double pressedAt = -1;
    int holds = 0;
    const auto held = playOneHand([&](eng::World& w, GamePlayScript&, RecordingObserver& seen) {
        auto* view = w.findComponent<LastTrickView>();
        ASSERT_NE(view, nullptr);
        // Twice kHoldSeconds makes the press clearly a hold and not a tap. The release is handled
        // before a new press, so one frame may end a hold and begin the next.
        if (pressedAt >= 0 && w.time() >= pressedAt + 2 * LastTrickView::kHoldSeconds) {
            w.input().queuePointer(
                {1, eng::PointerPhase::Up, screenPointOf(w, scene::kLastTrickButton)});
            pressedAt = -1;
            ++holds;
        }
        if (seen.tricks.size() == seenTricks || seen.tricks.size() >= 8) return;
        // Updated before the check for a running hold, so a trick that ends during a hold is
        // passed over and does not start a late one afterwards.
        seenTricks = seen.tricks.size();
        if (pressedAt >= 0) return;
        w.input().queuePointer(
            {1, eng::PointerPhase::Down, screenPointOf(w, scene::kLastTrickButton)});
        pressedAt = w.time();
    });
    // No press starts after the eighth trick, so seven holds are the most there can be, and tricks
    // that end during a hold lower that. Five still show that the button was really used.
    EXPECT_GE(holds, 5);
    EXPECT_TRUE(sameNotes(plain, held))
        << "holding the last trick button moved the table's timings";
}

TEST_F(PlayAidsTest, TheLastTrickShowsWhileItsButtonIsHeldAndATapToggles) {
    start();
    ASSERT_TRUE(takeOverWhen([&] { return shown(scene::kLastTrickButton); }));
    // Worked out once and used for each press and release, so both land on the same spot of the
    // button.
    const eng::Vec2 at = screenPointOf(world, scene::kLastTrickButton);
    const auto down = [&] {
        world.input().queuePointer({1, eng::PointerPhase::Down, at});
        eng::runFrames(world, clock, 1);
    };
    const auto up = [&] {
        world.input().queuePointer({1, eng::PointerPhase::Up, at});
        eng::runFrames(world, clock, 1);
    };
    const auto showing = [&] { return shown("LastTrick"); };
    ASSERT_FALSE(showing());

    // Held: shown at once and all along, gone when let go.
    down();
    EXPECT_TRUE(showing());
    runFor(LastTrickView::kHoldSeconds + 0.2);
    EXPECT_TRUE(showing());
    up();
    EXPECT_FALSE(showing());

    // A tap shows it until the next tap.
    down();
    up();
    EXPECT_TRUE(showing());
    runFor(2);
    EXPECT_TRUE(showing());
    down();
    up();
    EXPECT_FALSE(showing());

    // Held while it was showing from a tap: let go, it is gone.
    down();
    up();
    down();
    runFor(LastTrickView::kHoldSeconds + 0.2);
    EXPECT_TRUE(showing());
    up();
    EXPECT_FALSE(showing());

    // A press let go off the button is no tap: nothing changes.
    down();
    // Let go 200 pixels lower, as screen y grows downwards. Nothing was showing before the press,
    // so nothing may be left showing after it.
    world.input().queuePointer({1, eng::PointerPhase::Up, {at.x, at.y + 200}});
    eng::runFrames(world, clock, 1);
    EXPECT_FALSE(showing());

    // The L key works as the button does: held, it shows until let go; a tap toggles.
    const auto keyUp = [&] {
        // The key() helper sends only the press, so the release is queued here; how much time runs
        // between the two makes it a tap or a hold.
        world.input().queueKeyUp(eng::Key::L);
        eng::runFrames(world, clock, 1);
    };
    key(eng::Key::L);
    EXPECT_TRUE(showing());
    runFor(LastTrickView::kHoldSeconds + 0.2);
    EXPECT_TRUE(showing());
    keyUp();
    EXPECT_FALSE(showing());
    key(eng::Key::L);
    keyUp();
    EXPECT_TRUE(showing());
    runFor(2);
    EXPECT_TRUE(showing());
    key(eng::Key::L);
    keyUp();
    EXPECT_FALSE(showing());
}

// --- feedback under the finger ---

struct LiftCase {
    const char* name;
    float dragUp;  // world units the card is dragged up before it is let go (< 0: to the table)
    bool playedExpected;
};

class HeldCardTest : public PlayAidsTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(HeldCardTest, RisesAboveItsNodeWhileHeldAndSettlesWhenLetGo) {
    const LiftCase c = GetParam();
    start();
    ASSERT_TRUE(takeOverWhen([] { return true; }));
    eng::Node* card = cardsWhere(true).front();
    // Where each layer lies on the card before it is touched, in the order of children(), which
    // raisedBy() relies on to match them up.
    std::vector<eng::Vec3> rest;
    for (eng::Node* layer : card->children()) rest.push_back(layer->localPosition());
    const eng::Vec3 nodeAt = card->position();
    const std::optional<eng::Vec2> p = touchPoint(card);
    ASSERT_TRUE(p.has_value());
    // Every layer of the card raised by `by` above where it lies on the node, and no sideways.
    const auto raisedBy = [&](float by) {
        std::size_t i = 0;
        for (eng::Node* layer : card->children()) {
            const eng::Vec3 at = layer->localPosition(), was = rest[i++];
            // Height may differ by a rounding error, but the sideways position has to be
            // untouched, so it is compared exactly.
            if (std::abs(at.y - was.y - by) > 1e-6f || at.x != was.x) return false;
        }
        return true;
    };

    world.input().queuePointer({1, eng::PointerPhase::Down, *p});
    eng::runFrames(world, clock, 1);
    EXPECT_TRUE(raisedBy(FingerFeedback::kLift));
    EXPECT_GT(card->child("CardBack")->position().y, card->position().y + 0.02f);
    // The drag rules alone place the node: pressing does not move it.
    EXPECT_EQ(card->position().x, nodeAt.x);
    EXPECT_EQ(card->position().y, nodeAt.y);
    EXPECT_TRUE(shown("HeldCardShadow"));

    // Turns world units into pixels. A screen 540 pixels high that shows 2 units has 270 pixels to
    // the unit, so a drag of 0.1 is 27 pixels.
    const float pxPerUnit = float(world.screen().heightPx()) / world.viewHeight();
    // A negative value stands for the distance from the card up to height 0.2 on the table. For a
    // card at -0.8 that is a drag of 1.0.
    const float dragUp = c.dragUp < 0 ? 0.2f - nodeAt.y : c.dragUp;
    // Taken away from y because up is a larger y in the world but a smaller one on the screen.
    const eng::Vec2 last{p->x, p->y - dragUp * pxPerUnit};
    if (dragUp > 0) {
        // A first move of 2 pixels, then the whole way in the next frame. The lift is looked at
        // after both, while the pointer is still down.
        world.input().queuePointer({1, eng::PointerPhase::Move, {p->x, p->y - 2}});
        eng::runFrames(world, clock, 1);
        world.input().queuePointer({1, eng::PointerPhase::Move, last});
        eng::runFrames(world, clock, 1);
        EXPECT_TRUE(raisedBy(FingerFeedback::kLift)) << "the card came down while it was dragged";
    }
    world.input().queuePointer({1, eng::PointerPhase::Up, last});
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(played(card), c.playedExpected);
    EXPECT_TRUE(raisedBy(0));
    // raisedBy(0) tolerates a rounding error, and this does not: an error left behind by each
    // touch would add up over many of them.
    for (std::size_t i = 0; i < rest.size(); ++i)
        EXPECT_EQ(card->children()[i]->localPosition().y, rest[i].y) << "not back exactly";
    EXPECT_FALSE(shown("HeldCardShadow"));
}

// This test sets no tap-to-play preference, so letting go in place has to leave the card in the
// hand.
INSTANTIATE_TEST_SUITE_P(Cases, HeldCardTest,
                         ::testing::Values(LiftCase{"LetGoInPlace", 0, false},
                                           LiftCase{"DraggedALittle", 0.1f, false},
                                           LiftCase{"DroppedOnTheTable", -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the hint ---

TEST(Hint, LightsAPlayableCardOrAnOpenBidAndChangesNothingOfTheGame) {
    const auto plain = playOneHand([](eng::World&, GamePlayScript&, RecordingObserver&) {});
    int cardHints = 0, bidHints = 0;
    std::set<eng::Node*> targets;
    int asked = 0;
    const auto hinted = playOneHand([&](eng::World& w, GamePlayScript& t, RecordingObserver&) {
        auto* hint = w.findComponent<HintGiver>();
        ASSERT_NE(hint, nullptr);
        // A hint is asked for in every frame, and a false result means there was nothing to advise
        // on. Only a hint that was given goes on to be counted.
        if (!hint->giveHint()) return;
        // Every hint given counts, for the statistics.
        EXPECT_EQ(t.hintsThisHand(), ++asked);
        eng::Node* target = hint->hinted();
        // The same card or button is lit frame after frame, so each target is checked and counted
        // only the first time it appears.
        if (!targets.insert(target).second) return;
        ASSERT_NE(target, nullptr);
        // A target with a drag item is a hand card. Otherwise it has to be a choice in the open
        // bid dialog, and its enabled collider shows that it can be pressed.
        if (auto* drag = target->getComponent<DragDropItemEx>()) {
            EXPECT_TRUE(drag->mIsActive) << "the hint lit a card that may not be played";
            ++cardHints;
        } else {
            EXPECT_TRUE(t.mBidDialog->isShowing());
            EXPECT_TRUE(target->getComponent<eng::Collider>()->enabled());
            ++bidHints;
        }
    });
    // These count different targets, not frames: the hint must have lit at least four cards and
    // one bid during the hand.
    EXPECT_GE(cardHints, 4);
    EXPECT_GT(bidHints, 0);
    EXPECT_TRUE(sameNotes(plain, hinted)) << "a hint changed the game";
}

// The Hint button is up exactly while there is a bid or a card to choose: not while the cards
// are dealt, the others play, or the hand is gathered and the next one counted down.
TEST_F(PlayAidsTest, TheHintButtonIsUpOnlyWhileTheUserHasAChoiceToMake) {
    autopilot(0.5);
    start();
    int upWithoutAChoice = 0, choicesWithoutIt = 0, choices = 0;
    bool choiceBefore = false;
    // From the first deal through the count down into the second hand's play.
    const bool intoTheSecondHand = run(
        [&] {
            GamePlayScript& t = table();
            const bool choice = t.hasPlayers() && (t.mBidDialog->isShowing() || userTurn());
            const bool up = shown(scene::kHintButton);
            // The button follows a frame later.
            if (up && !choice && !choiceBefore) ++upWithoutAChoice;
            // Counts only when the choice was there in the frame before as well. If it begins in
            // frame 10, a missing button is excused in frame 10 but not in frame 11.
            if (!up && choice && choiceBefore) ++choicesWithoutIt;
            choices += choice;
            choiceBefore = choice;
            // A total other than 0 shows that the first hand has been scored, so one trick taken
            // then means the second hand is being played.
            return t.mOurScore + t.mTheirScore != 0 && t.tricksTaken() == 1;
        },
        600);
    EXPECT_TRUE(intoTheSecondHand);
    // Makes sure that there were frames with a choice to judge; without any, the two counts below
    // would be 0 by themselves.
    EXPECT_GT(choices, 10);
    EXPECT_EQ(choicesWithoutIt, 0);
    EXPECT_EQ(upWithoutAChoice, 0);
}

// --- the sort by rank ---

TEST_F(PlayAidsTest, SortByRankOrdersEachSuitStrongestFirst) {
    settings::setSortByRank(prefs(), true);
    // Dealt out of order on purpose. By the ranking of the card game 29 the hearts must end as J,
    // 9, 10, 7 and the spades as J, A, 8, while the single club has nothing to be compared with.
    deal({"7H", "JH", "AS", "9H", "8S", "JS", "TH", "QC"}, {}, {}, {});
    start();
    autopilot(5);
    // The sort at the start of play has ordered all eight before anyone plays.
    ASSERT_TRUE(run([&] { return userTurn() || !table().mPlayerToCardMap.empty(); }, 600));
    ASSERT_EQ(table().player(0).getCards().size(), 8u);
    const CardList& hand = table().player(0).getCards();
    for (std::size_t i = 1; i < hand.size(); ++i) {
        const Card& a = cardOf(hand[i - 1]);
        const Card& b = cardOf(hand[i]);
        // Only neighbours of one suit are compared, and equal ranks would fail. How the suits
        // follow one another is not checked here.
        if (a.suit() == b.suit()) {
            EXPECT_GT(int(a.rank29()), int(b.rank29())) << i;
        }
    }
}

// --- what the cues say ---

TEST(TableCuesText, TheGameOverReasonNamesTheSideThatLeftTheRange) {
    // Passing +5 starts at +6, and falling below -5 starts at -6. The reason names the side that
    // left the range, whichever side it is.
    EXPECT_EQ(TableCues::gameOverReason(6, 2), "Us +6, Them +2: Us passed +5");
    EXPECT_EQ(TableCues::gameOverReason(-3, -6), "Us -3, Them -6: Them fell below -5");
    // A score of zero is written without a sign.
    EXPECT_EQ(TableCues::gameOverReason(-6, 0), "Us -6, Them 0: Us fell below -5");
    EXPECT_EQ(TableCues::gameOverReason(1, 6), "Us +1, Them +6: Them passed +5");
}

// Once the auction is over nobody is to bid: no seat's light stays on while its result is told
// or the user chooses the trump.
TEST_F(PlayAidsTest, NoTurnLightShowsWhileTheAuctionsResultIsToldOrTheTrumpChosen) {
    autopilot(0);
    start();
    int endings = 0, choices = 0;
    bool wasOver = false;
    const bool finished = run(
        [&] {
            // True while the latest note begins with "Bidding over"; rfind with position 0 matches
            // at the start only. The check for an empty list comes first because back() needs an
            // element.
            const bool over =
                !events.notes.empty() && events.notes.back().text.rfind("Bidding over", 0) == 0;
            // Adds one only in the frame where the result first shows, so an announcement that
            // lasts many frames counts as one auction.
            endings += over && !wasOver;
            wasOver = over;
            const bool choosing = shown(scene::kSuitChooser);
            choices += choosing;
            // In any other frame a light is allowed, so only the end of the run is decided: six
            // auctions finished and the trump choice seen at least once.
            if (!over && !choosing) return endings >= 6 && choices > 0;
            for (int seat = 0; seat < 4; ++seat) {
                EXPECT_FALSE(shown("TurnMarker" + std::to_string(seat)))
                    << "seat " << seat << " lit at \"" << events.notes.back().text << "\"";
            }
            return endings >= 6 && choices > 0;
        },
        900);
    EXPECT_TRUE(finished) << endings << " auctions ended, " << choices << " frames of choice";
}

TEST_F(PlayAidsTest, TheBidderSeesItsHiddenTrumpAndTheSidesCountAgainstTheBid) {
    dealer = 1;
    start();
    userBids(20);
    ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
    press(scene::kSuitButtons[1]);  // spades
    ASSERT_TRUE(runUntilShown("TrumpHint"));
    EXPECT_EQ(node("TrumpHint")->child("Text")->getComponent<eng::Label>()->text(), "Your trump");
    EXPECT_TRUE(node("TrumpHint")->child("Suit")->activeSelf());
    // Only the bidder's side is counted against a target; the other side's points stand alone.
    EXPECT_EQ(node("SideTotals")->getComponent<eng::Label>()->text(), "Us 0 of 20   Them 0");
    EXPECT_EQ(node("SeatBid0")->getComponent<eng::Label>()->text(), "Bid 20");
}

}  // namespace

namespace {

// --- the full-screen advert ---

TEST_F(PlayAidsTest, EnterOrTheBackKeyClosesTheFullScreenAdvertAndNothingBeneathIt) {
    AdSettings ads = AdSettings::defaults();
    ads.housePanelInterval = 0;  // one after the other
    // Provided before AdHelper is added and the table started, so that the shortened interval
    // applies to the first advert too.
    world.provide<AdSettings>(&ads);
    world.createNode("AdHelper").addComponent<AdHelper>();
    start();
    runFor(3);  // the networks have loaded
    AdHelper::myInstance->ShowInterstitial();
    ASSERT_TRUE(HouseAdNetwork::isInterstitialShowing(world));
    key(eng::Key::Enter);
    EXPECT_FALSE(HouseAdNetwork::isInterstitialShowing(world)) << "Enter left the advert up";

    runFor(3);  // the next one has loaded
    AdHelper::myInstance->ShowInterstitial();
    ASSERT_TRUE(HouseAdNetwork::isInterstitialShowing(world));
    world.input().queueBack();
    eng::runFrames(world, clock, 1);
    EXPECT_FALSE(HouseAdNetwork::isInterstitialShowing(world)) << "Escape left the advert up";
    // One press of the back key may act on one layer only: it closes the advert and must not reach
    // the table below.
    EXPECT_FALSE(shown(scene::kQuitDialog)) << "the back key also opened the quit question";
}

}  // namespace

namespace {

TEST_F(PlayAidsTest, AScoredHandIsSummedUpWhileTheCountDownRuns) {
    start();
    autopilot(0);
    ASSERT_TRUE(run([&] { return events.timeOfNote("New game starts in 6").has_value(); }, 600));
    ASSERT_TRUE(shown("HandSummary"));
    GamePlayScript& t = table();
    // The summary calls the user "You" and any other bidder by the player's name.
    const std::string who = t.mHighestBidder == 0 ? "You" : t.player(t.mHighestBidder).mName;
    const auto line = [&](const char* name) {
        return node("HandSummary")->child(name)->getComponent<eng::Label>()->text();
    };
    // Seats 0 and 2 play together, so their points make up the "Us" side.
    const int ours = t.player(0).getCurrentPoints() + t.player(2).getCurrentPoints();
    // Only the beginning of the line is compared, up to "and", because how it goes on depends on
    // the outcome of the hand.
    EXPECT_EQ(line("Line0").rfind(who + " bid " + std::to_string(t.mCurrentBid) + " and ", 0), 0u)
        << line("Line0");
    // A hand's points add up to 28, so the other side's share follows from ours: 17 for us leaves
    // 11 for them.
    EXPECT_EQ(
        line("Line1").rfind(
            "Us " + std::to_string(ours) + ", Them " + std::to_string(28 - ours) + " points: ", 0),
        0u)
        << line("Line1");
    // The next deal clears it.
    ASSERT_TRUE(run([&] { return events.decks == 2; }, 60));
    EXPECT_FALSE(shown("HandSummary"));
}

}  // namespace

namespace {

// Nothing of the table goes on behind a full-screen advert: the count-down waits while one is
// up, and so do the next deal and its auction, with the hand's summary still up beneath it.
class BehindTheAdvert : public PlayAidsTest {
  protected:
    // The advert settings and AdHelper are in place before start(), and the autopilot is there to
    // play the first hand, so a test only has to wait for its moment.
    void SetUp() override {
        PlayAidsTest::SetUp();
        ads.housePanelInterval = 0;
        world.provide<AdSettings>(&ads);
        world.createNode("AdHelper").addComponent<AdHelper>();
        pilot = &autopilot(0).node();
        start();
    }
    // From here on nobody closes the advert but the test.
    void stopThePilot() { pilot->destroyImmediate(); }
    // Set in SetUp(). stopThePilot() destroys the node without clearing this pointer, so it may be
    // called once in a test and the pointer not used afterwards.
    eng::Node* pilot = nullptr;
    bool noteShown(const std::string& text) { return events.timeOfNote(text).has_value(); }
    // A member and not a local of SetUp(), because the world is handed its address and the test
    // runs after SetUp() has returned.
    AdSettings ads = AdSettings::defaults();
};

TEST_F(BehindTheAdvert, TheCountDownWaitsWhileAnAdvertIsUp) {
    ASSERT_TRUE(run([&] { return noteShown("New game starts in 6"); }, 600));
    stopThePilot();
    AdHelper::myInstance->ShowInterstitial();
    ASSERT_TRUE(HouseAdNetwork::isInterstitialShowing(world));
    // Far longer than the whole count-down needs, so a missing next number means that it stands
    // still and is not merely slow.
    runFor(20);
    EXPECT_FALSE(noteShown("New game starts in 5")) << "the count-down went on behind it";
    EXPECT_TRUE(shown("HandSummary"));
    key(eng::Key::Enter);  // closes the advert
    ASSERT_FALSE(HouseAdNetwork::isInterstitialShowing(world));
    // Closing the advert has to let the count-down go on from where it stood and run to its last
    // number.
    EXPECT_TRUE(run([&] { return noteShown("New game starts in 1"); }, 10));
}

TEST_F(BehindTheAdvert, TheNextDealWaitsForTheAdvertAskedForAtTheStartOfTheHand) {
    // The test does not ask for this advert: it comes up from the game's own run after the first
    // hand. The pilot is then removed before it can close it.
    ASSERT_TRUE(run([&] { return HouseAdNetwork::isInterstitialShowing(world); }, 700));
    stopThePilot();
    ASSERT_EQ(events.decks, 1) << "the advert is asked for before the next deck";
    runFor(30);
    EXPECT_EQ(events.decks, 1) << "the next hand was dealt behind the advert";
    EXPECT_TRUE(shown("HandSummary")) << "the summary stays up until the next deal";
    world.input().queueBack();  // closes the advert
    eng::runFrames(world, clock, 1);
    ASSERT_FALSE(HouseAdNetwork::isInterstitialShowing(world));
    // The deal was only held back, not dropped, so the second deck must follow soon after the
    // advert is gone and take the summary down with it.
    EXPECT_TRUE(run([&] { return events.decks == 2; }, 10));
    EXPECT_FALSE(shown("HandSummary"));
}

}  // namespace
