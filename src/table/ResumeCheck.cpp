// The resume check (see ResumeCheck.h).
#include "table/ResumeCheck.h"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "interaction/SceneNames.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/World.h"
#include "table/GamePlayScript.h"
#include "table/GameScene.h"
#include "table/GameSceneNames.h"
#include "table/RunRules.h"
#include "table/SeatLevels.h"
#include "table/TableInvariants.h"
#include "table/TableObservers.h"

namespace {

// Plays one seeded run straight through, then plays it again on a chain of worlds that are thrown
// away in the middle of a match, and compares the two hand histories line by line. The history,
// the checks and the counts live outside the loop over worlds, so they run on from table to table.
// InterruptingStore sits between the MatchSaver and the real store; its flag ends the frame loop
// of one world, and the next world takes up what the store gives back.
struct Progress : TableObserver {
    // A non-empty result marks the end of a match, so one call can count both a hand and a match.
    // The time is kept for the stall test in the frame loop.
    void onHandScored(GamePlayScript& t, const std::string& result) override {
        ++hands;
        lastScoredAt = t.world().time();
        if (!result.empty()) ++matches;
    }
    long hands = 0;
    long matches = 0;
    double lastScoredAt = 0;
};

// Passes every save on and picks, at random, the saves after which the table is thrown away;
// the autopilot's own random source is kept with each save, as the user's mind would be.
class InterruptingStore : public MatchStore {
  public:
    InterruptingStore(MatchStore& inner, std::uint64_t seed, int oneIn)
        : mInner(inner), mPick(seed), mOneIn(oneIn) {}
    // The pilot's random state is taken at the save itself, not when the table goes: the frame
    // under way still runs to its end, and numbers drawn in that rest must be drawn again by the
    // next table.
    void save(const SavedMatch& match) override {
        mInner.save(match);
        ++saves;
        if (pilot) pilotState = pilot->random().state();
        // The pick comes from a source of its own, so choosing where to interrupt draws nothing
        // from the game's or the pilot's numbers.
        interrupt = mPick.range(0, mOneIn) == 0;
    }
    // Raises no interrupt, so a match that has ended leads on to the next one at the same table.
    void remove() override { mInner.remove(); }
    std::optional<SavedMatch> load() override { return mInner.load(); }

    // The autopilot of the world now running, null between worlds; a save made while it is null
    // keeps the earlier state.
    Autopilot* pilot = nullptr;
    std::string pilotState;
    long saves = 0;
    bool interrupt = false;

  private:
    MatchStore& mInner;
    eng::Random mPick;
    int mOneIn;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

// At least one of the hand and match limits must be above 0, or done() never holds. A failure of
// the uninterrupted run is returned at once, as there is then nothing to compare with.
ResumeCheckResult runResumeCheck(const SimOptions& given, MatchStore& store, int oneIn) {
    const auto wallStart = std::chrono::steady_clock::now();
    ResumeCheckResult result;
    SimOptions options = given;
    options.trace = false;
    options.monkey = false;  // stray input at random moments has no place in a replay
    options.duplicate = false;
    // The seed is written back into the options so that both runs start from the same one, 1 when
    // none was given.
    const std::uint64_t seed = options.seed.value_or(1);
    options.seed = seed;

    std::ostringstream uninterrupted;
    const SimResult reference = runSimulation(options, &uninterrupted);
    if (!reference.failure.empty()) {
        result.failure = "the uninterrupted run: " + reference.failure;
        return result;
    }

    std::ostringstream resumed;
    HandHistory history(&resumed, false);
    InvariantChecker checks;
    InterruptingStore saves(store, seed ^ 0x7e5123eULL, oneIn);
    MatchSaver saver(history, saves);
    Progress progress;
    TableObservers observers;
    // The history is added before the saver, which reads the history's record in the same events;
    // told first, the saver would store a record without the trick just taken.
    observers.add(history);
    observers.add(checks);
    observers.add(saver);
    observers.add(progress);
    // Whatever match the store held before the check is dropped here.
    store.remove();

    // Whichever limit is reached first ends the run; a limit of 0 is not applied.
    auto done = [&] {
        return (options.hands > 0 && progress.hands >= options.hands) ||
               (options.matches > 0 && progress.matches >= options.matches);
    };
    for (bool first = true; !done() && result.failure.empty(); first = false) {
        eng::World world;
        eng::SilentAudio audio;
        world.setAudio(&audio);
        world.random().seed(seed);
        registerGameScene(world);
        world.provide<TableObserver>(&observers);
        // A match taken up keeps the levels it was saved at; these are for the matches after.
        SeatLevels levels;
        // Opposite seats share a level: 0 and 2 take the first, 1 and 3 the second.
        levels.fixed = {options.levels[0], options.levels[1], options.levels[0], options.levels[1]};
        world.provide<SeatLevels>(&levels);
        RunRules runRules{options.rules};
        world.provide<RunRules>(&runRules);

        Autopilot::Options pilot;
        pilot.user = options.user;
        pilot.think = options.think;
        pilot.seed = seed ^ 0x5eed5eed5eedULL;
        eng::Node& pilotNode = world.createNode("Autopilot");
        pilotNode.dontDestroyOnLoad();
        auto& autopilot = pilotNode.addComponent<Autopilot>(pilot);
        autopilot.mayPlayAgain = [&] {
            return options.matches == 0 || progress.matches < options.matches;
        };
        saves.pilot = &autopilot;

        // Declared outside the branch because the world is given a pointer to it, which has to
        // hold for as long as the frames below run.
        std::optional<SavedMatch> saved;
        if (!first) {
            // Without this the new pilot would start its numbers over from its seed and decide
            // differently from the uninterrupted run.
            if (!saves.pilotState.empty()) autopilot.random().restoreState(saves.pilotState);
            saved = store.load();
            if (!saved) {
                result.failure = "the match saved after save " + std::to_string(saves.saves) +
                                 " could not be read back";
                break;
            }
            world.provide<SavedMatch>(&*saved);
            ++result.resumes;
            // Only a save made after a trick carries a hand; one made after scoring has none.
            if (saved->hand) ++result.resumesMidHand;
        }
        world.loadSceneNow(SceneNames::GAME);
        eng::VirtualClock clock(1.0 / 60.0, true);
        // The flag is still up from the save that ended the last table and would stop this one
        // before its first frame. The stall time starts afresh too, since it was measured on the
        // old world's clock.
        saves.interrupt = false;
        progress.lastScoredAt = world.time();
        while (!done() && !saves.interrupt) {
            world.frame(clock.advance(world));
            if (!checks.failure().empty()) {
                result.failure = "after " + std::to_string(result.resumes) + " resumes, hand " +
                                 std::to_string(progress.hands + 1) + ": " + checks.failure();
                break;
            }
            // Measured in the world's time, not wall time, so a slow machine does not count as a
            // stall.
            if (world.time() - progress.lastScoredAt > options.stallSeconds) {
                result.failure = "no hand was scored for " +
                                 std::to_string(int(options.stallSeconds)) + " s after resume " +
                                 std::to_string(result.resumes);
                break;
            }
        }
        // The autopilot goes with its world at the end of this pass.
        saves.pilot = nullptr;
    }
    store.remove();

    result.hands = progress.hands;
    result.saves = saves.saves;
    const auto a = linesOf(uninterrupted.str()), b = linesOf(resumed.str());
    result.linesCompared = long(std::min(a.size(), b.size()));
    if (result.failure.empty()) {
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const std::string x = i < a.size() ? a[i] : "<none>";
            const std::string y = i < b.size() ? b[i] : "<none>";
            if (x == y) continue;
            std::size_t at = 0;
            while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
            // The line is counted from 1, the column from 0. Up to 60 characters before the
            // difference are shown: at column 200 the excerpt starts at 140 and holds at most 160
            // characters.
            result.failure = "history line " + std::to_string(i + 1) + " differs at column " +
                             std::to_string(at) + ":\n  uninterrupted: ..." +
                             x.substr(at > 60 ? at - 60 : 0, 160) + "\n  resumed:       ..." +
                             y.substr(at > 60 ? at - 60 : 0, 160);
            break;
        }
    }
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

// Resumes between hands are not counted on their own but are the remainder: 10 resumes with 7 at a
// trick leave 3.
std::string resumeSummaryLine(const ResumeCheckResult& r) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "resume test: hands %ld, saves %ld, fresh tables %ld (%ld at a trick, %ld "
                  "between hands), history lines compared %ld, wall time %.2f s",
                  r.hands, r.saves, r.resumes, r.resumesMidHand, r.resumes - r.resumesMidHand,
                  r.linesCompared, r.wallSeconds);
    return buf;
}
