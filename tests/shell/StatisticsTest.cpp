// The statistics: the counts after a fixed-seed run are what its hand history says; streaks;
// the file read back, a corrupt one moved aside, a kill during a save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "TempFolder.h"
#include "interaction/SceneNames.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "shell/StatisticsFile.h"
#include "table/Autopilot.h"
#include "table/GameScene.h"
#include "table/RunRules.h"
#include "table/SeatLevels.h"
#include "table/TableObservers.h"

namespace fs = std::filesystem;

namespace {

// Plays `matches` whole matches at the given levels, counting into `file`; returns the history.
std::string playMatches(StatisticsFile& file, int matches, ai::Level partner, ai::Level opponents,
                        const rules::TableRules& rules = rules::TableRules::original()) {
    eng::Log::setQuiet(true);
    // The history writes one JSON line for each hand into this stream, while the keeper counts the
    // same hands into the file. That gives the tests two accounts of one run to compare.
    std::ostringstream lines;
    HandHistory history(&lines, false);
    StatisticsKeeper keeper(history, file);
    // The result text is empty unless the hand ended a match, so this counts finished matches and
    // not hands.
    struct Ends : TableObserver {
        int matches = 0;
        void onHandScored(GamePlayScript&, const std::string& r) override { matches += !r.empty(); }
    } ends;
    TableObservers observers;
    // The history goes in ahead of the keeper that is built on it.
    observers.add(history);
    observers.add(keeper);
    observers.add(ends);
    eng::World world;
    eng::SilentAudio audio;
    world.setAudio(&audio);
    // Every call starts from the same random state. The tests that expect both wins and losses
    // rest on this seed, so a change in how the computer plays may call for another one.
    world.random().seed(31);
    SeatLevels levels;
    // Seats 0 and 2 are one side, so the player's seat, which the autopilot takes over, plays at
    // the partner's level.
    levels.fixed = {partner, opponents, partner, opponents};
    world.provide<SeatLevels>(&levels);
    RunRules runRules{rules};
    world.provide<RunRules>(&runRules);
    world.provide<TableObserver>(&observers);
    registerGameScene(world);
    Autopilot::Options o;
    o.user = Autopilot::User::Computer;
    o.think = 0;
    eng::Node& n = world.createNode("Autopilot");
    // The node is made before the game scene is loaded and must outlive that load, or nobody would
    // play the user's seat.
    n.dontDestroyOnLoad();
    // With 6 matches asked for, the answer is yes after the fifth (5 < 6) and no after the sixth,
    // so no hand of a seventh gets into the file.
    n.addComponent<Autopilot>(o).mayPlayAgain = [&] { return ends.matches < matches; };
    world.loadSceneNow(SceneNames::GAME);
    eng::VirtualClock clock(1.0 / 60.0, true);
    // The run stops once the last match has ended. The limit turns a game that gets stuck into a
    // failure instead of an endless loop.
    EXPECT_TRUE(eng::runUntil(
        world, clock, [&] { return ends.matches >= matches; }, 1e6));
    eng::Log::setQuiet(false);
    return lines.str();
}

// The figures as the history lines give them, counted here on their own.
LevelStatistics countFromHistory(const std::string& text) {
    LevelStatistics s;
    std::istringstream in(text);
    int streak = 0;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        // After a Pair the side must make the bid it moved to.
        const int bidder = j["bidder"];
        // The "pair" key may be absent or null, and then the bid of the auction counts. With a bid
        // of 20 and a pair that moved it to 16, the bid here is 16.
        const int bid = j.contains("pair") && !j["pair"].is_null() ? j["pair"]["bid"].get<int>()
                                                                   : j["bid"].get<int>();
        const int p0 = j["points"][0], ours = p0 + j["points"][2].get<int>();
        ++s.handsPlayed;
        s.side.pointsTaken += ours;
        s.you.pointsTaken += p0;
        // A bid by seat 0 counts both for the side and for the player, one by seat 2 for the side
        // only, and one by seat 1 or 3 for neither.
        for (auto [f, holds] : {std::pair{&s.side, bidder % 2 == 0}, {&s.you, bidder == 0}}) {
            if (!holds) continue;
            ++f->bidsWon;
            f->bidTotal += bid;
            // The player's own bid is judged by the points of the whole side too, not by p0 alone.
            if (ours >= bid) {
                ++f->bidsMade;
                f->highestBidMade = std::max(f->highestBidMade, bid);
            }
        }
        // A null result means that the match goes on, so match counts and streaks stay as they
        // are.
        if (j["result"].is_null()) continue;
        ++s.matchesPlayed;
        if (j["result"] == "Congrats! You won") {
            ++s.matchesWon;
            // The streak is raised before it is compared. Two wins, a loss and a win give streaks
            // of 1, 2, 0 and 1, and a best of 2.
            s.bestStreak = std::max(s.bestStreak, ++streak);
        } else {
            ++s.matchesLost;
            streak = 0;
        }
        s.currentStreak = streak;
    }
    return s;
}

// Returns the bytes unchanged. A file that cannot be opened gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(Statistics, AFixedSeedRunCountsWhatItsHistorySays) {
    TempFolder folder;
    const fs::path path = folder.path() / "statistics.json";
    StatisticsFile file(path);
    const std::string classic = playMatches(file, 6, ai::Level::Classic, ai::Level::Classic);
    // Partner and opponents differ here, so these matches are filed under the joined key
    // "good/classic" and must leave the classic figures alone.
    const std::string mixed = playMatches(file, 2, ai::Level::Good, ai::Level::Classic);
    const Statistics& s = file.statistics();
    ASSERT_EQ(s.levels.size(), 2u);
    const LevelStatistics expected = countFromHistory(classic);
    // These checks on the expected figures make sure that the run had wins, losses and bids by the
    // player. Without them the comparison below could pass on zeros.
    EXPECT_EQ(expected.matchesPlayed, 6);
    EXPECT_GT(expected.matchesWon, 0);
    EXPECT_GT(expected.matchesLost, 0);
    EXPECT_GT(expected.you.bidsWon, 0);
    EXPECT_EQ(s.levels.at("classic"), expected);
    EXPECT_EQ(s.levels.at("good/classic"), countFromHistory(mixed));
    // The chart's scores: every hand of the last match.
    std::vector<std::array<int, 2>> last;
    std::istringstream in(mixed);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        // Hand numbers start again at 1 with each match, so clearing there leaves only the scores
        // of the last one.
        if (j["hand"] == 1) last.clear();
        last.push_back(j["score"].get<std::array<int, 2>>());
    }
    EXPECT_EQ(s.lastMatchScores, last);
    EXPECT_EQ(s.lastMatchLevel, "good/classic");
    // Saved after every hand: what is on disk is all of it.
    EXPECT_EQ(StatisticsFile(path).statistics(), s);
}

// One record serves for all the matches, with only its result changed. The current streak runs 1,
// 2, 0, 1, 2, 3, so the later run of three replaces the best of two.
TEST(Statistics, StreaksCountMatchesWonOneAfterAnother) {
    Statistics s;
    HandRecord hand;
    for (const char* result : {"Congrats! You won", "Congrats! You won", "Sorry! You Lost!",
                               "Congrats! You won", "Congrats! You won", "Congrats! You won"}) {
        hand.result = result;
        s.addHand(hand, "classic");
    }
    const LevelStatistics& l = s.levels.at("classic");
    EXPECT_EQ(l.currentStreak, 3);
    EXPECT_EQ(l.bestStreak, 3);
    hand.result = "Sorry! You Lost!";
    s.addHand(hand, "classic");
    // The loss ends the current streak but must not lower the best one.
    EXPECT_EQ(s.levels.at("classic").currentStreak, 0);
    EXPECT_EQ(s.levels.at("classic").bestStreak, 3);
    // Six matches from the loop and the one lost after it.
    EXPECT_EQ(s.levels.at("classic").matchesPlayed, 7);
}

TEST(Statistics, ACorruptFileIsMovedAsideAndResetSavesNothingCounted) {
    TempFolder folder;
    const fs::path path = folder.path() / "statistics.json";
    // This is valid JSON with the right format name, but "levels" is a number where an object
    // belongs. It tests the check of the contents, not of the syntax.
    std::ofstream(path) << R"({"format": "twentynine-statistics", "version": 1, "levels": 3})";
    // The file is read in the constructor below, so the capture has to be in place before it to
    // catch the message.
    eng::LogCapture log;
    StatisticsFile file(path);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(file.statistics(), Statistics{});
    EXPECT_FALSE(fs::exists(path));
    // The text that could not be used is still there under the other name, so nothing is lost by
    // moving it.
    EXPECT_NE(readAll(file.movedAsidePath()).find("\"levels\": 3"), std::string::npos);

    HandRecord hand;
    hand.result = "Congrats! You won";
    // After the move the object goes on saving under the original path, where a new object then
    // finds the win.
    file.addHand(hand, "strong");
    EXPECT_EQ(StatisticsFile(path).statistics().levels.at("strong").matchesWon, 1);
    file.reset();
    EXPECT_EQ(StatisticsFile(path).statistics(), Statistics{});
}

TEST(Statistics, AKillDuringASaveLeavesTheOldOrTheNewFile) {
    TempFolder folder;
    const fs::path path = folder.path() / "statistics.json";
    // Seeded afresh on each run, so the kills land at other moments every time and a failure may
    // not come back on the next run.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    long lastHands = 0;
    for (int kill = 0; kill < 100; ++kill) {
        // A real process is needed here, because SIGKILL gives it no chance to finish or tidy up a
        // save.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves this block, so it cannot run on into the parent's checks. It also
        // asks to be killed when its parent dies, since its loop would otherwise go on without end
        // after a failed assertion.
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            eng::Log::setQuiet(true);
            // Each child reads what the killed ones left and counts on from there, which is why
            // the number of hands may not fall from round to round.
            StatisticsFile file(path);
            HandRecord hand;
            // Our side takes 3 + 7 = 10 points in each hand, so in any whole file the points are
            // ten times the hands. A mix of two saves would break that.
            hand.points = {3, 5, 7, 13};
            for (;;) file.addHand(hand, "classic");
        }
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is gone makes sure that no write is still under way when the
        // file is read, and leaves no dead process behind.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The first kills may come before anything was saved, and then there is nothing to check.
        if (!fs::exists(path)) continue;
        eng::LogCapture log;
        StatisticsFile file(path);
        // The file is read without a message only if its contents were accepted, so a logged line
        // here counts as a damaged save.
        ASSERT_TRUE(log.lines().empty()) << "a torn file after kill " << kill;
        const LevelStatistics& s = file.statistics().levels.at("classic");
        // Equal is allowed, since a child may be killed before its first save is complete.
        EXPECT_GE(s.handsPlayed, lastHands);
        EXPECT_EQ(s.side.pointsTaken, 10 * s.handsPlayed) << "one whole version";
        lastHands = s.handsPlayed;
    }
    // If no round had found a saved file, all the checks in the loop would have been skipped and
    // the test would prove nothing.
    EXPECT_GT(lastHands, 0);
}

}  // namespace

namespace {

// A match given up counts as played and abandoned, never won or lost, and ends the streak; a
// file from before abandoned matches were counted reads as none.
TEST(Statistics, AnAbandonedMatchIsPlayedNotLostAndEndsTheStreak) {
    Statistics s;
    HandRecord hand;
    hand.result = "Congrats! You won";
    s.addHand(hand, "classic");
    s.addHand(hand, "classic");
    s.addAbandonedMatch("classic");
    // No hand was played at this level, so the abandoned match alone has to create its entry.
    s.addAbandonedMatch("good");
    const LevelStatistics& l = s.levels.at("classic");
    // Two wins and one abandoned match make three played, so played is more than won and lost
    // together.
    EXPECT_EQ(l.matchesPlayed, 3);
    EXPECT_EQ(l.matchesAbandoned, 1);
    EXPECT_EQ(l.matchesWon, 2);
    EXPECT_EQ(l.matchesLost, 0);
    EXPECT_EQ(l.currentStreak, 0);
    EXPECT_EQ(l.bestStreak, 2);
    EXPECT_EQ(l.handsPlayed, 2) << "no hand of its own";
    EXPECT_EQ(s.levels.at("good").matchesAbandoned, 1) << "under the level it was played at";
    const std::optional<Statistics> back = decodeStatistics(encodeStatistics(s), nullptr);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, s);

    nlohmann::json old = nlohmann::json::parse(encodeStatistics(s));
    // Taking the key out gives the text an older file would have. Reading must fill in zero for it
    // and keep the rest, so three matches are still played.
    old["levels"]["classic"].erase("matches_abandoned");
    const std::optional<Statistics> older = decodeStatistics(old.dump(), nullptr);
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->levels.at("classic").matchesAbandoned, 0);
    EXPECT_EQ(older->levels.at("classic").matchesPlayed, 3);
}

TEST(Statistics, HintsAreCountedAndAFileFromBeforeHintsReadsAsNone) {
    Statistics s;
    HandRecord hand;
    hand.hints = 2;
    s.addHand(hand, "classic");
    hand.hints = 0;
    s.addHand(hand, "classic");
    // The hints add up over the hands: 2 + 0 = 2. The second hand also shows that a hand without
    // hints changes nothing.
    EXPECT_EQ(s.levels.at("classic").hintsUsed, 2);
    const std::optional<Statistics> back = decodeStatistics(encodeStatistics(s), nullptr);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, s);

    nlohmann::json old = nlohmann::json::parse(encodeStatistics(s));
    // As with the abandoned matches, the missing key must read as zero and not make the whole file
    // unreadable.
    old["levels"]["classic"].erase("hints_used");
    const std::optional<Statistics> older = decodeStatistics(old.dump(), nullptr);
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->levels.at("classic").hintsUsed, 0);
    EXPECT_EQ(older->levels.at("classic").handsPlayed, 2);
}

TEST(Statistics, AHandWithoutHintsWritesTheHistoryAsBefore) {
    HandRecord hand;
    // The key is written only when there were hints, so a line without them keeps its old form.
    EXPECT_EQ(handRecordToJson(hand, false).find("hints"), std::string::npos);
    hand.hints = 1;
    EXPECT_NE(handRecordToJson(hand, false).find("\"hints\":1"), std::string::npos);
}

}  // namespace

// --- per rule set ---

namespace {

// A file as the game wrote it before there was a choice of rules.
const std::string kFileBeforeRuleSets =
    R"({"format":"twentynine-statistics","last_match":{"level":"classic","scores":[[1,0]]},)"
    R"("levels":{"classic":{"best_streak":1,"current_streak":1,"hands_played":4,)"
    R"("hints_used":0,"matches_lost":0,"matches_played":1,"matches_won":1,)"
    R"("side":{"bid_total":33,"bids_made":2,"bids_won":2,"highest_bid_made":17,)"
    R"("points_taken":60},"you":{"bid_total":16,"bids_made":1,"bids_won":1,)"
    R"("highest_bid_made":16,"points_taken":30}}},"version":1})"
    "\n";

// A hand that the player wins with 18 bid: our side takes 12 + 8 = 20 and the others 8. The number
// is also our score, so hand 2 stands at 2:0.
HandRecord madeBid(int hand) {
    HandRecord h;
    h.hand = hand;
    h.bidder = 0;
    h.bid = 18;
    h.points = {12, 0, 8, 8};
    h.score = {hand, 0};
    return h;
}

TEST(Statistics, AFileFromBeforeRuleSetsReadsTheSameAndIsWrittenTheSame) {
    const std::optional<Statistics> old = decodeStatistics(kFileBeforeRuleSets, nullptr);
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->levels.at("classic").handsPlayed, 4);
    EXPECT_TRUE(old->ruleSets.empty());
    // The old text names no rules for its last match, and that is read as the original ones.
    EXPECT_EQ(old->lastMatchRules, "original");
    // Compared as text, so key order, spacing and the final line break count as well. While they
    // have nothing to tell, the rule sets, the rules of the last match and the abandoned matches
    // must stay out of the output.
    EXPECT_EQ(encodeStatistics(*old), kFileBeforeRuleSets);

    // A hand under other rules leaves the original rules' figures where they were.
    Statistics s = *old;
    s.addHand(madeBid(1), "classic", "common");
    nlohmann::json after = nlohmann::json::parse(encodeStatistics(s));
    EXPECT_EQ(after["levels"], nlohmann::json::parse(kFileBeforeRuleSets)["levels"]);
    // Figures under other rules are nested by rule set and then by level, while those of the
    // original rules stay in "levels" at the top.
    EXPECT_EQ(after["rule_sets"]["common"]["classic"]["hands_played"], 1);
    EXPECT_EQ(after["last_match"]["rules"], "common");
}

TEST(Statistics, AHandCountsUnderItsRulesAndTheLastMatchFollowsThem) {
    Statistics s;
    s.addHand(madeBid(1), "classic");
    s.addHand(madeBid(2), "classic");
    s.addHand(madeBid(1), "classic", "common");
    s.addHand(madeBid(2), "classic", "common");
    s.addHand(madeBid(3), "strong", "pair=on");
    EXPECT_EQ(s.levels.at("classic").handsPlayed, 2);
    EXPECT_EQ(s.levelsUnder("common").at("classic").handsPlayed, 2);
    EXPECT_EQ(s.levelsUnder("common").at("classic").side.bidsMade, 2);
    EXPECT_EQ(s.levelsUnder("pair=on").at("strong").handsPlayed, 1);
    // Asking for rules that were never played gives an empty set of levels, not an error.
    EXPECT_TRUE(s.levelsUnder("auction=pass-final").empty());
    EXPECT_EQ(s.rulesPlayed(), (std::vector<std::string>{"original", "common", "pair=on"}));
    // A match under other rules is another match, even at hand 3.
    EXPECT_EQ(s.lastMatchRules, "pair=on");
    // Only the score of that one hand is left: the change of rules dropped those of the match
    // before it.
    EXPECT_EQ(s.lastMatchScores.size(), 1u);

    const std::optional<Statistics> back = decodeStatistics(encodeStatistics(s), nullptr);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, s);
}

TEST(Statistics, TheOriginalRulesAmongTheOtherSetsAreRefused) {
    nlohmann::json j = nlohmann::json::parse(kFileBeforeRuleSets);
    // The original rules already have their place in "levels". A second set of figures under their
    // name would leave it open which one counts, so the whole text is refused.
    j["rule_sets"]["original"] = j["levels"];
    std::string error;
    EXPECT_FALSE(decodeStatistics(j.dump(), &error).has_value());
    // The message has to name the rule set that was at fault.
    EXPECT_NE(error.find("original"), std::string::npos) << error;
}

}  // namespace

namespace {

TEST(Statistics, AMatchUnderCommonCountsUnderCommonAsItsHistorySays) {
    TempFolder folder;
    StatisticsFile file(folder.path() / "statistics.json");
    const std::string history =
        playMatches(file, 1, ai::Level::Classic, ai::Level::Classic, rules::TableRules::common());
    const Statistics& s = file.statistics();
    // A keeper that ignored the rules of the run would put its hands here.
    EXPECT_TRUE(s.levels.empty()) << "counted under the original rules";
    ASSERT_EQ(s.ruleSets.count("common"), 1u);
    // The history is counted with the same bid after a pair as the keeper must use, so the two
    // agree even if a pair was declared during the match.
    EXPECT_EQ(s.levelsUnder("common").at("classic"), countFromHistory(history));
    EXPECT_EQ(s.lastMatchRules, "common");
    EXPECT_EQ(StatisticsFile(file.path()).statistics(), s) << "read back the same";
}

TEST(Statistics, APairMovesTheContractTheSideIsCountedAgainst) {
    HandRecord hand;
    hand.bidder = 2;
    hand.bid = 20;
    hand.pair = rules::PairDeclared{2, 3, 16};
    hand.points = {5, 6, 12, 5};  // 17 for our side: short of 20, but 16 was to make
    Statistics s;
    s.addHand(hand, "classic", "common");
    const BidFigures& side = s.levelsUnder("common").at("classic").side;
    EXPECT_EQ(side.bidsWon, 1);
    EXPECT_EQ(side.bidsMade, 1);
    // The total takes the 16 as well and not the 20 of the auction, so totals and highest bid
    // follow the contract that was played.
    EXPECT_EQ(side.bidTotal, 16);
    EXPECT_EQ(side.highestBidMade, 16);
}

}  // namespace
