// Taking up a saved match: a fresh table stands as the old one stood at its last completed
// trick and plays on; the resume check over a few hundred hands; saved hands that cannot be.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "interaction/GameSettings.h"
#include "interaction/SceneNames.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "table/Autopilot.h"
#include "table/CardText.h"
#include "table/GamePlayScript.h"
#include "table/GameScene.h"
#include "table/GameSceneNames.h"
#include "table/LastTrickView.h"
#include "table/ResumeCheck.h"
#include "table/SavedMatch.h"
#include "table/SeatLevels.h"
#include "table/TableFixture.h"
#include "table/TableObservers.h"

namespace {

// What a player sees of the table, and whose turn it is.
struct TableView {
    std::array<std::vector<std::string>, 4> hands, piles;
    std::array<std::string, 4> seatPoints;
    std::string ours, theirs, bidWinner;
    bool trumpPanel = false;
    int nextToLead = -1;
    int tricks = 0;
    rules::PublicRecord record;  // what the computer seats decide from
    std::array<ai::Level, 4> levels{};
    std::vector<std::string> cues;  // the side totals and the bid by the bidder's name
};

// Cards are compared by node name because two tables live in two worlds and share no node
// pointers. The order is kept, so a hand with the same cards sorted differently counts as
// different.
std::vector<std::string> names(const CardList& cards) {
    std::vector<std::string> out;
    for (eng::Node* c : cards) out.push_back(c->name());
    return out;
}

// Reads labels and panel states as well as the record, so that a table with the right state but a
// stale display still differs. It must be called when the scene is loaded and the seats exist.
TableView viewOf(GamePlayScript& t) {
    TableView v;
    for (int seat = 0; seat < 4; ++seat) {
        v.hands[seat] = names(t.player(seat).getCards());
        v.piles[seat] = names(t.player(seat).trickCards());
        v.seatPoints[seat] = t.mPlayerScores[seat]->text();
    }
    v.ours = t.mOurScoreLabel->text();
    v.theirs = t.mTheirScoreLabel->text();
    v.bidWinner = t.mBidWinnerLabel->text();
    v.trumpPanel = t.mAnnouncedSuitObj->activeInHierarchy();
    // For the old table the test replaces this value with the trick's winner, because the view is
    // taken from inside the trick callback. The fresh table's own value is then held against that
    // winner.
    v.nextToLead = t.mPlayerIndex;
    v.tricks = t.tricksTaken();
    v.record = t.record();
    for (int seat = 0; seat < 4; ++seat) v.levels[seat] = t.levelOf(seat);
    for (const std::string name : {"SideTotals", "SeatBid0", "SeatBid1", "SeatBid2", "SeatBid3"}) {
        eng::Node* n = t.world().find(name);
        // A node that is absent and one that is hidden both read as an empty text, so the
        // comparison is about what can be seen and not about which nodes happen to exist.
        v.cues.push_back(n && n->activeInHierarchy() ? n->getComponent<eng::Label>()->text() : "");
    }
    return v;
}

// One table in its own world, the user's seat played by the autopilot, saving as it goes.
struct Table {
    // Sets the world up and loads the game scene last, so preferences, audio, observers, the saved
    // match and the autopilot are all in place before the table starts. Without `resume` it begins
    // a new match; without `levels` no seat levels are provided to the world.
    explicit Table(MatchStore& store, const SavedMatch* resume = nullptr,
                   SeatLevels* levels = nullptr, bool sortByRank = false)
        : saver(history, store) {
        if (levels) world.provide<SeatLevels>(levels);
        settings::setSortByRank(prefs, sortByRank);
        world.setPreferences(&prefs);
        world.setAudio(&audio);
        world.random().seed(77);
        registerGameScene(world);
        // The saver is built over the history, so the history goes in ahead of it. The test's own
        // hook is added last.
        observers.add(history);
        observers.add(saver);
        observers.add(hook);
        world.provide<TableObserver>(&observers);
        if (resume) {
            // The world gets a pointer to this table's own copy. The caller's record stays as it
            // was loaded and can still serve as the expected value after the table has played on.
            taken = *resume;
            world.provide<SavedMatch>(&*taken);
        }
        Autopilot::Options o;
        o.user = Autopilot::User::Computer;
        o.think = 0;
        eng::Node& n = world.createNode("Autopilot");
        // The node is made before the game scene is loaded, so it has to be kept across the load
        // or nobody would play the user's seat.
        n.dontDestroyOnLoad();
        n.addComponent<Autopilot>(o);
        world.loadSceneNow(SceneNames::GAME);
    }
    GamePlayScript& table() { return *world.findComponent<GamePlayScript>(); }
    // The limit turns a condition that never comes true into a failed assertion instead of an
    // endless test.
    bool run(const std::function<bool()>& done) { return eng::runUntil(world, clock, done, 3600); }

    struct Hook : TableObserver {
        std::function<void(GamePlayScript&, int)> afterTrick;
        std::vector<std::string> results;
        void onTrickTaken(GamePlayScript& t, int winner) override {
            // A table without a callback leaves this empty, and calling an empty std::function
            // throws.
            if (afterTrick) afterTrick(t, winner);
        }
        // One entry per scored hand, so the size tells how many hands this table has finished.
        void onHandScored(GamePlayScript&, const std::string& r) override { results.push_back(r); }
    };

    eng::MemoryPreferenceStore prefs;
    eng::World world;
    eng::SilentAudio audio;
    eng::VirtualClock clock{1.0 / 60.0, true};
    HandHistory history{nullptr, false};
    // Must stay declared after `history`: members are initialised in declaration order, and the
    // constructor hands `history` to the saver.
    MatchSaver saver;
    Hook hook;
    TableObservers observers;
    std::optional<SavedMatch> taken;
};

// Either way of sorting the user's hand: the rebuilt hand is in the order the deal left it.
class ResumeBySort : public ::testing::TestWithParam<bool> {};

// Plays one table until a suitable trick, notes its view, destroys it, and builds a second table
// from the store alone. The two views must agree field by field, and the second table must then be
// able to finish the hand.
TEST_P(ResumeBySort, AFreshTableStandsAsTheOldOneAtItsLastTrickAndPlaysOn) {
    const bool sortByRank = GetParam();
    eng::Log::setQuiet(true);
    MemoryMatchStore store;
    std::optional<TableView> before;
    {
        // Given only to the old table. The fresh one is built without them, so the levels compared
        // further down are not handed to it by the test.
        SeatLevels levels;
        levels.fixed = {ai::Level::Good, ai::Level::Classic, ai::Level::Good, ai::Level::Classic};
        Table old(store, nullptr, &levels, sortByRank);
        // A moment worth rebuilding: a later hand, a score on the board, the trump revealed.
        old.hook.afterTrick = [&](GamePlayScript& t, int winner) {
            // The test on `before` keeps the first suitable moment and ignores later ones. Two
            // results mean that the third hand or a later one is running, and three to seven
            // tricks leave cards both in the piles and in the hands.
            if (!before && old.hook.results.size() >= 2 && t.mIsTrumpAnnounced &&
                t.tricksTaken() >= 3 && t.tricksTaken() < 8 && (t.mOurScore || t.mTheirScore)) {
                before = viewOf(t);
                before->nextToLead = winner;
            }
        };
        ASSERT_TRUE(old.run([&] { return before.has_value(); }));
    }
    // The old table is destroyed at the end of the block above, so whatever is to be rebuilt must
    // be in the store by now.
    const std::optional<SavedMatch> saved = store.load();
    ASSERT_TRUE(saved && saved->hand);
    // The saved hand has to include the trick that was just completed when the view was taken; a
    // save one trick behind would fail here, before the longer comparison.
    EXPECT_EQ(saved->hand->tricks.size(), std::size_t(before->tricks));

    // The sorting preference must be the same as for the old table, since the hands are compared
    // in order and not as sets.
    Table fresh(store, &*saved, nullptr, sortByRank);
    ASSERT_TRUE(fresh.run([&] { return fresh.table().hasPlayers(); }));
    GamePlayScript& t = fresh.table();
    // Taken as soon as the seats exist, before the table plays on and the hands shrink.
    const TableView after = viewOf(t);
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(after.hands[seat], before->hands[seat]) << "hand of seat " << seat;
        EXPECT_EQ(after.piles[seat], before->piles[seat]) << "won cards of seat " << seat;
        EXPECT_EQ(after.seatPoints[seat], before->seatPoints[seat]) << "points of seat " << seat;
    }
    EXPECT_EQ(after.ours, before->ours);
    EXPECT_EQ(after.theirs, before->theirs);
    EXPECT_EQ(after.bidWinner, before->bidWinner);
    EXPECT_EQ(after.trumpPanel, before->trumpPanel);
    EXPECT_EQ(after.nextToLead, before->nextToLead);
    EXPECT_EQ(after.tricks, before->tricks);
    EXPECT_TRUE(after.record == before->record) << "the public record of the hand";
    EXPECT_EQ(after.levels, before->levels) << "the levels the match was played at";
    EXPECT_EQ(after.cues, before->cues);
    for (int seat = 0; seat < 4; ++seat) {
        // Position is checked apart from the pile's contents: a won card could be listed under the
        // right seat and still lie somewhere else. The small tolerance allows for rounding in the
        // coordinates.
        const eng::Vec3 pile = t.mTrickTargets[seat]->position();
        for (eng::Node* card : t.player(seat).trickCards()) {
            EXPECT_NEAR(card->position().x, pile.x, 1e-4) << card->name();
            EXPECT_NEAR(card->position().y, pile.y, 1e-4) << card->name();
            EXPECT_FALSE(cardOf(card).IsFaceDown);
        }
        // Seat 0 is the user's, so its cards lie face up and those of the other three seats face
        // down.
        for (eng::Node* card : t.player(seat).getCards())
            EXPECT_EQ(cardOf(card).IsFaceDown, seat != 0) << card->name();
    }
    // The last completed trick is there to look at, as before leaving.
    const auto* lastTrick = fresh.world.findComponent<LastTrickView>();
    ASSERT_NE(lastTrick, nullptr);
    // The expected plays come from the saved record, since the old table and its view are gone.
    // The record holds card names while the view holds suit and rank, so both are turned into the
    // same text before they are compared.
    const HandRecord::Trick& last = saved->hand->tricks.back();
    EXPECT_EQ(lastTrick->winner(), last.winner);
    ASSERT_EQ(lastTrick->trick().size(), last.plays.size());
    for (std::size_t i = 0; i < last.plays.size(); ++i) {
        const LastTrickView::Play& shown = lastTrick->trick()[i];
        const Card& played = cardOf(fresh.world.find(last.plays[i].card));
        EXPECT_EQ(shown.seat, last.plays[i].seat);
        EXPECT_EQ(cardText(shown.suit, shown.rank), cardText(played.suit(), played.rank()));
    }
    EXPECT_TRUE(fresh.world.find(scene::kLastTrickButton)->activeSelf()) << "its button shows";
    // The rest of the hand is played out and scored.
    ASSERT_TRUE(fresh.run([&] { return !fresh.hook.results.empty(); }));
    // The card points of the deck add up to 28: in each of the four suits the Jack counts 3, the
    // Nine 2, the Ace and the Ten 1 each, which makes 7. A card lost or doubled in the rebuilding
    // would usually change the sum.
    int points = 0;
    for (int seat = 0; seat < 4; ++seat) points += t.player(seat).getCurrentPoints();
    EXPECT_EQ(points, 28);
    eng::Log::setQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(Resume, ResumeBySort, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ByRank" : "BySuit"; });

TEST(Resume, TheRestOfTheRunIsTheSameBytesAfterEveryKindOfResume) {
    eng::Log::setQuiet(true);
    for (const Autopilot::User user : {Autopilot::User::Random, Autopilot::User::Computer}) {
        SimOptions o;
        o.hands = 200;
        o.seed = 4;
        o.user = user;
        // A new store for each kind of user, so the second run cannot pick up a match left by the
        // first.
        MemoryMatchStore store;
        const ResumeCheckResult r = runResumeCheck(o, store);
        EXPECT_EQ(r.failure, "");
        EXPECT_EQ(r.hands, 200);
        EXPECT_EQ(r.linesCompared, 200);
        // Equal output proves little if few resumes took place. More than 100 must fall inside a
        // hand and more than 10 outside one, so both kinds are exercised.
        EXPECT_GT(r.resumesMidHand, 100);
        EXPECT_GT(r.resumes - r.resumesMidHand, 10);
    }
    eng::Log::setQuiet(false);
}

TEST(Resume, SavedHandsThatCannotBeAreRefused) {
    // A hand after its first trick, made wrong one field at a time.
    HandRecord good;
    good.hand = 1;
    good.dealer = 1;
    // The cards lie in deal order: a seat's first four are at 15, 11, 7 and 3 less the seat
    // number, its last four at 31, 27, 23 and 19 less it. Seat 2's first card is at 13, the
    // club_king it leads; seat 3's club_8 is at 28.
    good.deck = {"heart_king",   "spade_queen",   "diamond_10",  "spade_9",    "heart_jack",
                 "spade_ace",    "heart_9",       "club_7",      "spade_king", "diamond_king",
                 "spade_jack",   "heart_10",      "heart_queen", "club_king",  "heart_ace",
                 "club_jack",    "club_9",        "diamond_7",   "club_queen", "club_10",
                 "heart_8",      "spade_10",      "heart_7",     "diamond_9",  "spade_8",
                 "diamond_ace",  "diamond_queen", "club_ace",    "club_8",     "spade_7",
                 "diamond_jack", "diamond_8"};
    // Seat 0 opens after dealer 1; seat 2's 17 is followed by three passes.
    good.auction = {{0, 0}, {3, 0}, {2, 17}, {1, 0}, {0, 0}, {3, 0}};
    good.bidder = 2;
    good.bid = 17;
    good.trump = "club";
    // Seat 2 leads its club_king, everybody follows, seat 0's club_jack wins.
    good.tricks = {{2, {{2, "club_king"}, {1, "club_queen"}, {0, "club_jack"}, {3, "club_8"}}, 0}};
    std::string problem;
    // The unspoiled hand must pass first. Otherwise the cases below could be refused for a flaw
    // they all share, and would show nothing about the field they change.
    ASSERT_TRUE(replaySavedHand(good, &problem)) << "the fixture itself: " << problem;

    // Nobody bids: dealer 1 is held to 15 (before the first trick).
    auto threePasses = [](HandRecord h) {
        h.auction = {{0, 0}, {3, 0}, {2, 0}};
        h.forced = true;
        h.bidder = 1;
        h.bid = 15;
        // The recorded trick is led by seat 2, the bidder of the original hand. With dealer 1 as
        // the bidder it would contradict the auction.
        h.tricks.clear();
        return h;
    };
    ASSERT_TRUE(replaySavedHand(threePasses(good), &problem)) << "a forced bid: " << problem;

    struct Case {
        const char* what;
        std::function<void(HandRecord&)> spoil;
    };
    // Each case breaks one thing, which depends on the deal. The spade_7 belongs to seat 2, so
    // seat 1 cannot play it. Seat 1 does hold the heart_ace, but also the club_queen, and a club
    // was led. The bidder's seventh card is the spade_10 at position 21, which does not fit a club
    // trump.
    const std::vector<Case> cases{
        {"a card twice", [](HandRecord& h) { h.deck[3] = h.deck[4]; }},
        {"31 cards", [](HandRecord& h) { h.deck.pop_back(); }},
        {"seat 3 dealing", [](HandRecord& h) { h.dealer = 3; }},
        {"a bid of 29", [](HandRecord& h) { h.bid = 29; }},
        {"no such trump", [](HandRecord& h) { h.trump = "star"; }},
        {"a card the seat never held",
         [](HandRecord& h) { h.tricks[0].plays[1].card = "spade_7"; }},
        {"the wrong leader", [](HandRecord& h) { h.tricks[0].leader = 1; }},
        {"out of turn",
         [](HandRecord& h) { std::swap(h.tricks[0].plays[1], h.tricks[0].plays[3]); }},
        {"a reveal in a trick not played",
         [](HandRecord& h) {
             h.revealed = std::pair{2, 1};
         }},
        {"a card that does not follow suit",
         [](HandRecord& h) { h.tricks[0].plays[1].card = "heart_ace"; }},
        {"the trick given to the wrong seat", [](HandRecord& h) { h.tricks[0].winner = 3; }},
        {"a seventh-card trump of another suit", [](HandRecord& h) { h.seventhCard = true; }},
        {"eight tricks", [](HandRecord& h) { h.tricks.resize(8, h.tricks[0]); }},
        {"an empty auction with a bid of 28",
         [](HandRecord& h) {
             // Nothing can outbid 28, yet with no call recorded there is nothing to show who made
             // that bid.
             h.auction.clear();
             h.bid = 28;
         }},
        {"the auction opened by the dealer", [](HandRecord& h) { h.auction[0].first = 1; }},
        {"a bid not above the one before",
         [](HandRecord& h) {
             // Seat 3 now bids 17 just before seat 2 bids its own 17, and an equal bid does not
             // count as higher.
             h.auction[1] = {3, 17};
         }},
        {"a bid after three passes",
         [](HandRecord& h) {
             // It would be seat 2's turn, and 18 is above 17, so turn and height are both in
             // order. Only the three passes before it make the call impossible.
             h.auction.push_back({2, 18});
         }},
        {"an auction cut short", [](HandRecord& h) { h.auction.pop_back(); }},
        // Without tricks, whose leads would give the bidder away.
        {"a bidder the auction did not give",
         [](HandRecord& h) {
             h.tricks.clear();
             h.bidder = 0;
         }},
        {"a bid the auction did not give", [](HandRecord& h) { h.bid = 16; }},
        {"a forced bid after a bid", [](HandRecord& h) { h.forced = true; }},
        {"three passes and no forced bid",
         [&](HandRecord& h) {
             // Starts from the forced hand that was accepted above and drops only the flag, so the
             // 15 is left without an explanation.
             h = threePasses(h);
             h.forced = false;
         }},
    };
    for (const Case& c : cases) {
        // Every case gets its own copy, so the changes do not pile up from one case to the next.
        HandRecord spoiled = good;
        c.spoil(spoiled);
        EXPECT_FALSE(replaySavedHand(spoiled)) << c.what;
    }
}

TEST(Resume, ASavedAuctionIsReplayedUnderItsOwnRules) {
    // Dealer 1; seat 0 and seat 3 pass, seat 2 bids 17, seat 1 passes.
    HandRecord hand;
    hand.dealer = 1;
    hand.deck = {"heart_king",   "spade_queen",   "diamond_10",  "spade_9",    "heart_jack",
                 "spade_ace",    "heart_9",       "club_7",      "spade_king", "diamond_king",
                 "spade_jack",   "heart_10",      "heart_queen", "club_king",  "heart_ace",
                 "club_jack",    "club_9",        "diamond_7",   "club_queen", "club_10",
                 "heart_8",      "spade_10",      "heart_7",     "diamond_9",  "spade_8",
                 "diamond_ace",  "diamond_queen", "club_ace",    "club_8",     "spade_7",
                 "diamond_jack", "diamond_8"};
    // No trick is recorded in this test, so the verdict rests on the auction and the rule it is
    // read under.
    hand.auction = {{0, 0}, {3, 0}, {2, 17}, {1, 0}};
    hand.bidder = 2;
    hand.bid = 17;
    hand.trump = "club";
    hand.rules.auction = rules::AuctionRule::PassFinal;
    std::string problem;
    // Three seats have passed: the auction is over.
    EXPECT_TRUE(replaySavedHand(hand, &problem)) << problem;
    // In the open auction seats 0 and 3 may answer again.
    hand.rules.auction = rules::AuctionRule::Open;
    EXPECT_FALSE(replaySavedHand(hand));
    // Seat 0 bids again after its pass, as only the open auction allows.
    hand.rules.auction = rules::AuctionRule::PassFinal;
    // Seat 1 goes to 18 and seat 0, which passed in the first round, to 19; seats 3, 2 and 1 then
    // pass. Bidder and bid are changed to match, so that the auction rule alone decides between
    // the two checks below.
    hand.auction = {{0, 0}, {3, 0}, {2, 17}, {1, 18}, {0, 19}, {3, 0}, {2, 0}, {1, 0}};
    hand.bidder = 0;
    hand.bid = 19;
    EXPECT_FALSE(replaySavedHand(hand));
    hand.rules.auction = rules::AuctionRule::Open;
    EXPECT_TRUE(replaySavedHand(hand, &problem)) << problem;
}

}  // namespace

namespace {

// The deck dealt as `codes` (seat by seat, in deal order), by the table's deal positions.
std::vector<std::string> deckDealing(const std::array<std::vector<std::string>, 4>& codes) {
    // The first halves fill positions 15 down to 0, the second halves 31 down to 16. Seat 0's
    // first card goes to 15 and its fifth to 31; seat 3's last goes to 31 - 3 - 12 = 16. Each
    // position is written once, provided every seat brings eight codes and no card is repeated.
    std::vector<std::string> deck(32);
    for (int seat = 0; seat < 4; ++seat)
        for (int j = 0; j < 8; ++j)
            deck[std::size_t(j < 4 ? 15 - seat - 4 * j : 31 - seat - 4 * (j - 4))] =
                cardName(codes[std::size_t(seat)][std::size_t(j)]);
    return deck;
}

TEST(Resume, SavedHandsUnderOtherRulesAreReplayedByThem) {
    // Under the common rules: seat 0 bids 20 in hearts, Rovuzu doubles and seat 0 redoubles;
    // Rovuzu asks for the trump in the first trick; seat 0 declares the Pair in the second.
    HandRecord good;
    good.hand = 1;
    good.dealer = 1;
    // The cases below build on what this set allows: passes that are final, a deal that goes
    // round, doubling and the Pair. Some of them switch one of these off again.
    good.rules = rules::TableRules::common();
    good.deck = deckDealing({{{"JS", "KH", "QH", "8H", "7H", "9D", "AD", "TD"},
                              {"KS", "QS", "8S", "7S", "JH", "9H", "AH", "TH"},
                              {"KD", "QD", "8D", "7D", "9S", "AS", "TS", "JD"},
                              {"KC", "QC", "8C", "7C", "JC", "9C", "AC", "TC"}}});
    good.auction = {{0, 20}, {3, 0}, {2, 0}, {1, 0}};
    good.bidder = 0;
    good.bid = 20;
    good.trump = "heart";
    // The double comes from an opponent of the bidder and the redouble from the bidder's side.
    // Each doubles the stake, which gives the multiplier of 4 checked below.
    good.doubles = {{3, rules::DoubleKind::Double}, {0, rules::DoubleKind::Redouble}};
    // The reveal counts tricks from one, so this is the first trick and seat 3. The Pair below
    // counts from zero, and its 1 means the second trick.
    good.revealed = std::pair{1, 3};
    good.asked = true;
    // Seat 3 holds nothing but clubs and can follow neither lead. Seat 1 has no diamond, so its
    // heart_jack, a trump, takes the second trick from the Ace.
    good.tricks = {
        {0, {{0, "spade_jack"}, {3, "club_7"}, {2, "spade_9"}, {1, "spade_7"}}, 0},
        {0, {{0, "diamond_ace"}, {3, "club_8"}, {2, "diamond_king"}, {1, "heart_jack"}}, 1}};
    // The recorded bid stays at 20; the Pair carries the lowered 16, which is what `bidToMake`
    // must return.
    good.pair = rules::PairDeclared{0, 1, 16};
    std::string problem;
    const auto replayed = replaySavedHand(good, &problem);
    ASSERT_TRUE(replayed) << "the fixture itself: " << problem;
    EXPECT_EQ(replayed->multiplier(), 4);
    EXPECT_EQ(replayed->bidToMake(), 16);

    struct Case {
        const char* what;
        std::function<void(HandRecord&)> change;
        bool accepted;
    };
    // In the short cases at the end, seat 1 is not on the bidder's side, which is seats 0 and 2.
    // Trick 0 comes before seat 0 has won anything, 24 moves the bid up where the bidder's own
    // Pair moves it down, and without the second trick the Pair points past the end.
    const std::vector<Case> cases{
        {"a passed seat skipped under pass-final",
         [](HandRecord& h) {
             // Seats 3 and 2 have passed, so after seat 0's 18 the turn goes straight to seat 1,
             // whose pass ends the auction. The Pair's 16 is left in place and is expected to
             // stand, although 18 less four would be 14.
             h.auction = {{0, 16}, {3, 0}, {2, 0}, {1, 17}, {0, 18}, {1, 0}};
             h.bid = 18;
         },
         true},
        {"the same auction under the open one, where it is not over",
         [](HandRecord& h) {
             // Here only seat 1 has passed since the 18; seats 3 and 2 would still have to answer
             // it.
             h.rules.auction = rules::AuctionRule::Open;
             h.auction = {{0, 16}, {3, 0}, {2, 0}, {1, 17}, {0, 18}, {1, 0}};
             h.bid = 18;
         },
         false},
        {"a passed seat bidding again under pass-final",
         [](HandRecord& h) {
             h.auction = {{0, 16}, {3, 0}, {2, 0}, {1, 17}, {0, 18}, {3, 19}};
         },
         false},
        {"seat 3 dealing in turn",
         [](HandRecord& h) {
             // The seat after dealer 3 in play order is 2, so it opens. Seat 0 still ends up with
             // 20, which keeps the tricks, the doubles and the Pair valid.
             h.dealer = 3;
             h.auction = {{2, 0}, {1, 0}, {0, 20}, {3, 0}};
         },
         true},
        {"a double without doubling", [](HandRecord& h) { h.rules.doubling = false; }, false},
        {"a redouble by the bidder's opponents", [](HandRecord& h) { h.doubles[1].seat = 1; },
         false},
        {"a Pair under rules without it", [](HandRecord& h) { h.rules.pair = false; }, false},
        {"a Pair before its side won a trick", [](HandRecord& h) { h.pair->trick = 0; }, false},
        {"a Pair that moved the bid wrongly", [](HandRecord& h) { h.pair->bid = 24; }, false},
        {"a Pair in a trick not played", [](HandRecord& h) { h.tricks.pop_back(); }, false},
    };
    for (const Case& c : cases) {
        HandRecord changed = good;
        c.change(changed);
        EXPECT_EQ(replaySavedHand(changed, &problem).has_value(), c.accepted)
            << c.what << ": " << problem;
    }
}

}  // namespace
