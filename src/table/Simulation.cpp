// A headless run of the card table (see Simulation.h).
#include "table/Simulation.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "interaction/DragDropItemEx.h"
#include "interaction/SceneNames.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "rules/Rulings.h"
#include "rules/Scoring.h"
#include "table/DealPlan.h"
#include "table/GamePlayScript.h"
#include "table/GameScene.h"
#include "table/GameSceneNames.h"
#include "table/HandHistory.h"
#include "table/RunRules.h"
#include "table/SeatLevels.h"
#include "table/TableInvariants.h"

namespace {

// Hands every step to the history (when one is written) and the checks, and counts hands and
// matches.
class SimObserver : public TableObserver {
  public:
    // A null `history` still builds the HandHistory, but mRecording then keeps every call from it,
    // so only the checks and the counters run.
    SimObserver(std::ostream* history, bool trace)
        : mHistory(history, trace), mRecording(history != nullptr) {}

    // The score is noted here, before the hand can change it, because onHandScored finds each
    // side's game points by subtracting this copy from the score it sees.
    void onDeckReady(GamePlayScript& t) override {
        if (mRecording) mHistory.onDeckReady(t);
        mChecks.onDeckReady(t);
        mScoreBefore = {t.mOurScore, t.mTheirScore};
    }
    void onDealer(GamePlayScript& t, int seat) override {
        if (mRecording) mHistory.onDealer(t, seat);
        mChecks.onDealer(t, seat);
    }
    void onHalfDealt(GamePlayScript& t, bool first) override { mChecks.onHalfDealt(t, first); }
    void onBid(GamePlayScript& t, int seat, int amount) override {
        if (mRecording) mHistory.onBid(t, seat, amount);
        mChecks.onBid(t, seat, amount);
    }
    void onForcedBid(GamePlayScript& t, int seat) override {
        if (mRecording) mHistory.onForcedBid(t, seat);
    }
    void onTrumpRevealed(GamePlayScript& t, int seat) override {
        if (mRecording) mHistory.onTrumpRevealed(t, seat);
    }
    void onDoubled(GamePlayScript& t, int seat) override {
        if (mRecording) mHistory.onDoubled(t, seat);
    }
    void onPairDeclared(GamePlayScript& t, int seat) override {
        if (mRecording) mHistory.onPairDeclared(t, seat);
        mChecks.onPairDeclared(t, seat);
    }
    void onCardCounted(GamePlayScript& t, int seat, eng::Node* card) override {
        mChecks.onCardCounted(t, seat, card);
    }
    void onTrickTaken(GamePlayScript& t, int winner) override {
        if (mRecording) mHistory.onTrickTaken(t, winner);
        mChecks.onTrickTaken(t, winner);
    }
    // Runs once the table has already changed its score and while the players still hold their
    // card points. The hand is counted first and the match only when `result` has text, so the
    // last hand of a match counts in both.
    void onHandScored(GamePlayScript& t, const std::string& result) override {
        mChecks.onHandScored(t, result);
        if (mRecording) mHistory.onHandScored(t, result);
        ++hands;
        lastScoredAt = t.world().time();
        const std::array<int, 2> points{
            t.player(0).getCurrentPoints() + t.player(2).getCurrentPoints(),
            t.player(1).getCurrentPoints() + t.player(3).getCurrentPoints()};
        // Game points are the score now less the score at the deck: a side going from 2 to 1 adds
        // -1 to its sum, so gamePoints can be negative.
        const std::array<int, 2> change{t.mOurScore - mScoreBefore.ours,
                                        t.mTheirScore - mScoreBefore.theirs};
        const int bidders = rules::isOurSide(t.mHighestBidder) ? 0 : 1;
        for (int side = 0; side < 2; ++side) {
            LevelStats& s = sides[std::size_t(side)];
            ++s.hands;
            s.cardPoints += points[std::size_t(side)];
            s.gamePoints += change[std::size_t(side)];
            if (side == bidders) {
                ++s.bidsWon;
                // The comparison adds 1 or 0, against the bid as it stands at scoring: with a bid
                // of 16, 16 card points add 1 and 15 add 0.
                s.bidsMade += points[std::size_t(side)] >= t.mCurrentBid;
            }
        }
        // An empty result means that the match goes on.
        if (result.empty()) return;
        ++matches;
        // The winner is read from the score and not from the text of `result`; anything but WeWon
        // counts for the other side, so ourWins + theirWins stays equal to `matches`.
        const bool weWon =
            rules::matchResult({t.mOurScore, t.mTheirScore}) == rules::MatchResult::WeWon;
        (weWon ? ourWins : theirWins) += 1;
        ++sides[weWon ? 0 : 1].matchesWon;
    }
    void onNotification(GamePlayScript& t, const std::string& text) override {
        if (mRecording) mHistory.onNotification(t, text);
    }
    void onSound(GamePlayScript& t, int index) override {
        if (mRecording) mHistory.onSound(t, index);
    }

    HandHistory mHistory;
    InvariantChecker mChecks;
    long hands = 0;
    long matches = 0;
    long ourWins = 0;
    long theirWins = 0;
    // Virtual time of the latest scored hand, 0 before the first. runPass measures a hang from it,
    // so it must move with each scored hand.
    double lastScoredAt = 0;
    std::array<LevelStats, 2> sides;  // our side (seats 0, 2), their side (seats 1, 3)

  private:
    bool mRecording;  // without a history to write, the record would be thrown away
    rules::MatchScore mScoreBefore;
};

// The counters hold finished hands and matches, so the one in play is one more: after 4 hands of
// the first match this gives "hand 5 (match 1)".
std::string handLabel(const SimObserver& o) {
    return "hand " + std::to_string(o.hands + 1) + " (match " + std::to_string(o.matches + 1) + ")";
}

// What the table looks like, for a report of a hang.
std::string describeTable(eng::World& world) {
    // Called on a table that may be stuck half way, so each component is tested before it is read,
    // and without players there is nothing to describe.
    auto* t = world.findComponent<GamePlayScript>();
    if (!t || !t->hasPlayers()) return "no hand in play";
    std::string s = "turn of seat " + std::to_string(t->mPlayerIndex) + ", bid " +
                    std::to_string(t->mCurrentBid) + ", passes " + std::to_string(t->mPassBids) +
                    ", hands";
    for (int seat = 0; seat < 4; ++seat)
        s += " " + std::to_string(t->player(seat).getCards().size());
    s += ", trick " + std::to_string(t->mPlayerToCardMap.size()) + ", user's cards:";
    for (eng::Node* card : t->player(0).getCards()) {
        const auto* drag = card->getComponent<DragDropItemEx>();
        const auto* area = card->getComponent<eng::Collider>();
        const eng::Vec3 at = card->position();
        const auto* sprite = card->getComponent<eng::Sprite>();
        char buf[200];
        std::snprintf(buf, sizeof buf, " %s(%s%s%s at %.2f,%.2f depth %d/%d%s)",
                      card->name().c_str(), drag && drag->mIsActive ? "playable" : "blocked",
                      drag && drag->isPressed() ? ", pressed" : "",
                      area && !area->enabled() ? ", untouchable" : "", at.x, at.y,
                      sprite ? sprite->depth : 0, cardOf(card).mDepth,
                      card->parent() == world.dragLayer() ? ", on the drag layer" : "");
        s += buf;
    }
    // A dialog counts as up only when it and its parents are active; one that exists but is
    // switched off is left out of the report.
    auto shown = [&](const char* name) {
        eng::Node* n = world.find(name);
        return n && n->activeInHierarchy();
    };
    for (const char* name : {scene::kBidDialog, scene::kSuitChooser, scene::kGameOverDialog,
                             scene::kHelpScreen, scene::kQuitDialog, scene::kProgressScreen})
        if (shown(name)) {
            s += ", ";
            s += name;
            s += " up";
        }
    return s;
}

// N deals from the seed, shuffled and drawn as the deck and the table do; when the deal goes
// in turn, the dealers go round from the first one drawn.
std::vector<PlannedDeal> planDeals(long count, std::uint64_t seed, const rules::TableRules& r) {
    // The constant keeps this stream apart from the world's own, which runPass seeds with the
    // plain seed.
    eng::Random random(seed ^ 0xd0b1e5eedULL);
    std::vector<PlannedDeal> deals(static_cast<std::size_t>(count));
    for (PlannedDeal& d : deals) {
        std::vector<int> rest(rules::kDeckSize);
        for (int i = 0; i < rules::kDeckSize; ++i) rest[std::size_t(i)] = i;
        for (rules::Card& slot : d.deck) {
            // Drawing without putting back: `rest` holds the cards not yet dealt and the upper end
            // of the range is exclusive. With 32 cards the first k is 0 to 31 and the last can
            // only be 0, so no card comes twice.
            const int k = random.range(0, int(rest.size()));
            slot = rules::Card::fromIndex(rest[std::size_t(k)]);
            rest.erase(rest.begin() + k);
        }
        // The deal before is reached as the element just before `d`, which holds because the
        // vector got its full size up front and never grows here. The first deal has none before
        // it and passes nothing.
        const std::optional<int> inTurn = rules::dealerInTurn(
            r, &d == &deals.front() ? std::nullopt : std::optional((&d - 1)->dealer));
        // A number is drawn only when the rules name no dealer, so the two ways of choosing leave
        // the random stream at different places for the next deck.
        d.dealer = inTurn ? *inTurn : random.range(0, rules::dealerDrawSeats(r));
    }
    return deals;
}

// One run of the table with each side's level, and a deal plan when the deals are laid out.
void runPass(const SimOptions& options, std::array<ai::Level, 2> sideLevels, DealPlan* plan,
             std::ostream* history, SimResult& result, std::array<LevelStats, 2>& sides);

// All the fields are plain sums, so passes and units can be added in any order; averages and
// percentages are taken only in levelsLine. A new field of LevelStats has to be added here too, or
// it is lost in runs with workers and in duplicate runs.
void add(LevelStats& to, const LevelStats& from) {
    to.hands += from.hands;
    to.cardPoints += from.cardPoints;
    to.gamePoints += from.gamePoints;
    to.bidsWon += from.bidsWon;
    to.bidsMade += from.bidsMade;
    to.matchesWon += from.matchesWon;
}

// A run with workers hands out units by index and writes them back in index order; workers
// run at most a window of units ahead of the writing, so memory stays small.
class OrderedUnits {
  public:
    struct Outcome {
        std::string history;
        SimResult result;
    };
    // `window` must be at least 1: with 0 the test in claim could not come true before stop, and
    // workers and writer would wait for each other.
    OrderedUnits(long count, long window) : mCount(count), mWindow(window) {}

    // The next unit to play, or none when all are given out or the run stopped.
    std::optional<long> claim() {
        std::unique_lock lock(mMutex);
        // With a window of 16, unit 16 is given out only after unit 0 was taken: 16 < 0 + 16
        // fails, 16 < 1 + 16 holds. A slow unit at the front thus holds the others back instead of
        // letting finished histories pile up.
        mChanged.wait(lock, [&] { return mStopped || mNextClaim < mNextWrite + mWindow; });
        if (mStopped || mNextClaim >= mCount) return std::nullopt;
        return mNextClaim++;
    }
    void deliver(long index, Outcome outcome) {
        std::lock_guard lock(mMutex);
        // claim gives out each index once, so the key is new. Everybody is woken because the
        // writer and the workers wait on the same condition variable, and waking one could pick a
        // worker that still has to wait.
        mDone.emplace(index, std::move(outcome));
        mChanged.notify_all();
    }
    // The next unit in index order, once it is played.
    Outcome take() {
        // Meant for a single writer that calls it at most once per unit; a call beyond the last
        // unit would wait for ever.
        std::unique_lock lock(mMutex);
        mChanged.wait(lock, [&] { return mDone.count(mNextWrite) > 0; });
        // Moving mNextWrite on opens the window by one unit, which is why the workers are woken
        // after it.
        auto node = mDone.extract(mNextWrite++);
        mChanged.notify_all();
        return std::move(node.mapped());
    }
    // A worker in the middle of a unit still finishes and delivers it; it learns of the stop at
    // its next claim.
    void stop() {
        std::lock_guard lock(mMutex);
        mStopped = true;
        mChanged.notify_all();
    }

  private:
    // Guards the finished units, both indices and the stop flag. The count and the window do not
    // change after construction.
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::map<long, Outcome> mDone;
    long mCount;
    long mWindow;
    // Under the lock, mNextWrite <= mNextClaim <= mNextWrite + mWindow: a unit is taken only after
    // it was claimed, and claimed only inside the window.
    long mNextClaim = 0;
    long mNextWrite = 0;
    bool mStopped = false;
};

// The seed of unit `index` of a run seeded with `seed` (SplitMix64 of the two).
std::uint64_t unitSeed(std::uint64_t seed, long index) {
    // The + 1 matters for seed 0: unit 0 would otherwise start from z = 0, which the shifts and
    // products below leave at 0. The sum and products wrap at 64 bits, and since each step can be
    // undone, different indices of one run get different seeds.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (std::uint64_t(index) + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

SimResult runWithWorkers(const SimOptions& options, std::ostream* history) {
    // A unit: one hand, one match, or one deal played both ways.
    SimOptions unit = options;
    // Sends the worker's call of runSimulation down the single-table path; with jobs kept, each
    // unit would start workers of its own.
    unit.jobs = 0;
    // Units are matches only when no number of hands is given and the deals are not played twice.
    // Otherwise `hands` gives the count, of deals in a duplicate run and of hands in a plain one.
    const bool byMatch = !options.duplicate && options.hands == 0;
    unit.hands = byMatch ? 0 : 1;
    unit.matches = byMatch ? 1 : 0;
    const long count = byMatch ? options.matches : options.hands;
    const std::string unitName = byMatch ? "match " : options.duplicate ? "deal " : "hand ";

    // The window grows with the workers: 4 of them may be up to 32 units ahead of the writing.
    OrderedUnits units(count, 8L * options.jobs);
    // Shared by all threads and capturing by reference, which holds because they are joined before
    // this function returns. `history` is only tested for null in here; the stream itself is
    // written by the calling thread alone.
    auto work = [&] {
        while (const std::optional<long> index = units.claim()) {
            SimOptions mine = unit;
            // The seed depends on the run's seed and the index, not on which worker claimed the
            // unit, so the result is the same for any number of workers. A run without a seed
            // counts as seed 0 here.
            mine.seed = unitSeed(options.seed.value_or(0), *index);
            std::ostringstream lines;
            OrderedUnits::Outcome outcome;
            outcome.result = runSimulation(mine, history ? &lines : nullptr);
            outcome.history = std::move(lines).str();
            units.deliver(*index, std::move(outcome));
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < options.jobs; ++i) workers.emplace_back(work);

    SimResult result;
    for (long i = 0; i < count; ++i) {
        // Units arrive in index order whatever order they finished in, so the joined history and
        // the first failure reported do not depend on thread timing.
        const OrderedUnits::Outcome o = units.take();
        if (history) *history << o.history;
        result.hands += o.result.hands;
        result.matches += o.result.matches;
        result.ourWins += o.result.ourWins;
        result.theirWins += o.result.theirWins;
        result.virtualSeconds += o.result.virtualSeconds;
        for (std::size_t side = 0; side < 2; ++side)
            add(result.levels[side], o.result.levels[side]);
        // The failed unit's history and counts are already in the result; units after it are
        // dropped even if they were played. The text gives the unit first and then the place in
        // it, such as "match 3, hand 7 (match 1): ...".
        if (!o.result.failure.empty()) {
            result.failure = unitName + std::to_string(i + 1) + ", " + o.result.failure;
            break;
        }
        if (history && !*history) {
            result.historyLost = true;
            break;
        }
    }
    // Needed after a break: nothing is taken any more, so a worker waiting for the window would
    // never wake and its join would never return.
    units.stop();
    for (std::thread& w : workers) w.join();
    return result;
}

}  // namespace

// Goes one of three ways: units shared among workers, one plain pass, or two passes over the same
// deals. Wall time is measured here around the whole run, because the times of units played side
// by side would add up to too much.
SimResult runSimulation(const SimOptions& options, std::ostream* history) {
    const auto wallStart = std::chrono::steady_clock::now();
    if (options.jobs > 0) {
        SimResult result = runWithWorkers(options, history);
        result.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        return result;
    }
    SimResult result;
    std::array<LevelStats, 2> sides;
    if (!options.duplicate) {
        runPass(options, options.levels, nullptr, history, result, sides);
        result.levels = sides;
    } else {
        DealPlan plan;
        // The plan is laid out once, before either pass, so neither the levels nor the course of
        // play can influence a deck or a dealer.
        plan.deals = planDeals(options.hands, options.seed.value_or(0), options.rules);
        runPass(options, options.levels, &plan, history, result, sides);
        add(result.levels[0], sides[0]);
        add(result.levels[1], sides[1]);
        if (result.failure.empty()) {
            // The same deals again with the levels on the other side of the table.
            const SimResult first = result;
            // Back to the first deal; without this the second pass would not meet the same decks
            // and dealers.
            plan.next = 0;
            runPass(options, {options.levels[1], options.levels[0]}, &plan, history, result, sides);
            // The levels sat the other way round in this pass, so seats 0 and 2 now count for the
            // second level. ourWins and theirWins below stay with the seats and are not swapped.
            add(result.levels[1], sides[0]);
            add(result.levels[0], sides[1]);
            result.hands += first.hands;
            result.matches += first.matches;
            result.ourWins += first.ourWins;
            result.theirWins += first.theirWins;
            result.virtualSeconds += first.virtualSeconds;
        }
    }
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

namespace {

// Plays one table from a fresh world until a limit, a failed check, a broken history or a hang
// ends it. Counts and `sides` are overwritten at the end, while `failure` and `historyLost` are
// touched only when they occur.
void runPass(const SimOptions& options, std::array<ai::Level, 2> sideLevels, DealPlan* plan,
             std::ostream* history, SimResult& result, std::array<LevelStats, 2>& sides) {
    eng::World world;
    eng::SilentAudio audio;
    world.setAudio(&audio);
    if (options.seed) world.random().seed(*options.seed);
    registerGameScene(world);

    SimObserver observer(history, options.trace);
    // This and the other services have to be in place before the scene is loaded below, since the
    // table may look for them from its first step.
    world.provide<TableObserver>(&observer);
    SeatLevels levels;
    levels.fixed = {sideLevels[0], sideLevels[1], sideLevels[0], sideLevels[1]};
    world.provide<SeatLevels>(&levels);
    if (plan) world.provide<DealPlan>(plan);
    RunRules runRules{options.rules};
    world.provide<RunRules>(&runRules);

    Autopilot::Options pilot;
    pilot.user = options.user;
    pilot.think = options.think;
    pilot.monkey = options.monkey;
    // Another constant, so the autopilot's choices do not follow the same random stream as the
    // table's shuffles.
    if (options.seed) pilot.seed = *options.seed ^ 0x5eed5eed5eedULL;
    eng::Node& pilotNode = world.createNode("Autopilot");
    // The autopilot is made before the scene, so it must be exempt from being destroyed when a
    // scene loads.
    pilotNode.dontDestroyOnLoad();
    auto& autopilot = pilotNode.addComponent<Autopilot>(pilot);
    // Says no once the wanted number of matches is over; a run limited by hands alone has matches
    // == 0 and may always go on.
    autopilot.mayPlayAgain = [&] {
        return options.matches == 0 || observer.matches < options.matches;
    };

    world.loadSceneNow(SceneNames::GAME);
    const bool fastForward = options.frameStep <= 0;
    eng::VirtualClock clock(fastForward ? 1.0 / 60.0 : options.frameStep, fastForward);

    // Whichever limit is reached first ends the run. With both 0 this stays false, and only a
    // failure, a lost history or a hang stops the loop.
    auto done = [&] {
        return (options.hands > 0 && observer.hands >= options.hands) ||
               (options.matches > 0 && observer.matches >= options.matches);
    };
    // A hand asks the user far fewer than this many times (bids, trump, cards, dialogs).
    constexpr double kUserActionsPerHand = 60;
    // The allowance grows with the thinking time so that a slow user is not taken for a hang: the
    // defaults give 600 + 60 * 0.3 = 618 virtual seconds.
    const double stallLimit = options.stallSeconds + kUserActionsPerHand * options.think;
    const auto stallWallLimit = std::chrono::duration<double>(options.stallWallSeconds);
    long handsSeen = 0;
    auto lastScoredWall = std::chrono::steady_clock::now();
    // Reading the clock costs as much as a quiet frame's own checks: a hang takes minutes to
    // call, so every so many frames will do.
    constexpr unsigned kFramesPerWallLook = 64;
    unsigned framesRun = 0;
    while (!done()) {
        world.frame(clock.advance(world));
        if (!observer.mChecks.failure().empty()) {
            result.failure = handLabel(observer) + ": " + observer.mChecks.failure();
            break;
        }
        if (history && !*history) {
            result.historyLost = true;
            break;
        }
        // The wall clock restarts when the count of hands has moved, so both limits measure the
        // time since the latest scored hand.
        if (observer.hands != handsSeen) {
            handsSeen = observer.hands;
            lastScoredWall = std::chrono::steady_clock::now();
        }
        std::string stall;
        // Two kinds of hang are told apart: the table's time runs on without a hand being scored,
        // or it hardly moves while real time passes. The second is looked at on every 64th frame,
        // beginning with the first.
        if (world.time() - observer.lastScoredAt > stallLimit)
            stall = std::to_string(int(stallLimit)) + " s";
        else if (framesRun++ % kFramesPerWallLook == 0 &&
                 std::chrono::steady_clock::now() - lastScoredWall > stallWallLimit)
            stall = std::to_string(int(options.stallWallSeconds)) + " s of wall-clock time";
        if (!stall.empty()) {
            result.failure = handLabel(observer) + ": no hand was scored for " + stall + " (" +
                             describeTable(world) + ")";
            break;
        }
    }

    result.hands = observer.hands;
    result.matches = observer.matches;
    result.ourWins = observer.ourWins;
    result.theirWins = observer.theirWins;
    result.virtualSeconds = world.time();
    sides = observer.sides;
}

}  // namespace

std::string levelsLine(const SimOptions& options, const SimResult& r) {
    const LevelStats& a = r.levels[0];
    const LevelStats& b = r.levels[1];
    // A run stopped before its first scored hand has zero hands, and this and `percent` then give
    // 0 instead of dividing by zero.
    auto perHand = [](long total, long hands) {
        return hands ? double(total) / double(hands) : 0.0;
    };
    auto percent = [](long part, long whole) {
        return whole ? 100.0 * double(part) / double(whole) : 0.0;
    };
    char buf[320];
    // The names are wrapped in strings because %s needs text ended by a zero; these temporaries
    // live until the call is over.
    std::snprintf(buf, sizeof buf,
                  "levels %s,%s: hands %ld, card points per hand %.2f vs %.2f, game points per "
                  "hand %.3f vs %.3f, bids made %.1f%% vs %.1f%%",
                  std::string(ai::levelName(options.levels[0])).c_str(),
                  std::string(ai::levelName(options.levels[1])).c_str(), r.hands,
                  perHand(a.cardPoints, a.hands), perHand(b.cardPoints, b.hands),
                  perHand(a.gamePoints, a.hands), perHand(b.gamePoints, b.hands),
                  percent(a.bidsMade, a.bidsWon), percent(b.bidsMade, b.bidsWon));
    std::string line = buf;
    // Left out for a duplicate run, where the scores come from deals played twice and the matches
    // say little about either level.
    if (!options.duplicate)
        line += ", matches " + std::to_string(a.matchesWon) + " vs " + std::to_string(b.matchesWon);
    return line;
}

std::string summaryLine(const SimResult& r) {
    char buf[256];
    // A wall time of 0 gives a rate of 0 and no division; 1000 hands in 2.5 s give 400.
    const double rate = r.wallSeconds > 0 ? double(r.hands) / r.wallSeconds : 0;
    std::snprintf(buf, sizeof buf,
                  "hands %ld, matches %ld, our wins %ld, their wins %ld, wall time %.2f s, "
                  "%.0f hands per second",
                  r.hands, r.matches, r.ourWins, r.theirWins, r.wallSeconds, rate);
    return buf;
}
