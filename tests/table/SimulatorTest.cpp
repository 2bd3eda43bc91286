// The simulator: a golden hand history of a fixed-seed match, byte for byte; the same seed
// giving the same bytes; and every line in the history's format.
//
// To regenerate the golden file after a deliberate change of behaviour (say why in the
// commit):
//   build/twentynine-sim --matches 1 --seed 7 --trace --history
//   tests/table/golden/match1-seed7.jsonl
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "table/HistoryFormat.h"
#include "table/Simulation.h"

namespace {

// The path is relative, so the golden file is found only when the tests run from the directory
// that holds `tests/`.
constexpr const char* kGolden = "tests/table/golden/match1-seed7.jsonl";

// Runs the simulator with its history going to memory and logging silenced for the run only. A
// failure is recorded with EXPECT, not ASSERT, so the caller still gets the text written up to
// that point.
std::string runToString(SimOptions options) {
    eng::Log::setQuiet(true);
    std::ostringstream out;
    const SimResult result = runSimulation(options, &out);
    eng::Log::setQuiet(false);
    EXPECT_EQ(result.failure, "");
    return out.str();
}

// A newline at the very end adds no empty last entry, so the size of the result is the number of
// history records. The tests below count hands with it.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(Simulator, AFixedSeedMatchWritesTheGoldenHistory) {
    SimOptions o;
    o.matches = 1;
    o.seed = 7;
    o.trace = true;
    const std::string produced = runToString(o);
    // Binary mode keeps line endings untranslated, which a byte-for-byte comparison needs.
    std::ifstream file(kGolden, std::ios::binary);
    ASSERT_TRUE(file) << "missing " << kGolden;
    const std::string golden((std::istreambuf_iterator<char>(file)), {});
    // The rest only finds and prints the first difference, since dumping two whole histories would
    // be unreadable.
    if (produced == golden) return;
    const auto a = lines(produced), b = lines(golden);
    // Going to the longer length, with a placeholder for the shorter side, reports a missing or
    // extra line as a difference too.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "<none>", y = i < b.size() ? b[i] : "<none>";
        if (x != y) {
            // `at` is a zero-based column. The excerpt starts at most 60 characters before it and
            // is at most 160 long: a difference at column 200 shows columns 140 to 299.
            std::size_t at = 0;
            while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
            FAIL() << "line " << i + 1 << " differs from the golden history at column " << at
                   << ":\n  now:    ..." << x.substr(at > 60 ? at - 60 : 0, 160)
                   << "\n  golden: ..." << y.substr(at > 60 ? at - 60 : 0, 160);
        }
    }
    // Reached when all lines match but the bytes do not, for example when only the final newline
    // differs.
    FAIL() << "the history differs from the golden one";
}

TEST(Simulator, TheSameSeedGivesTheSameBytesAndAnotherSeedAnotherRun) {
    SimOptions o;
    o.hands = 6;
    o.seed = 99;
    o.monkey = true;
    o.trace = true;
    const std::string first = runToString(o);
    EXPECT_EQ(runToString(o), first);
    o.seed = 100;
    EXPECT_NE(runToString(o), first);
}

TEST(Simulator, EveryLineFollowsTheHistoryFormat) {
    SimOptions o;
    o.matches = 2;
    o.seed = 1;
    o.user = Autopilot::User::Computer;
    const auto text = lines(runToString(o));
    ASSERT_FALSE(text.empty());
    // The return value is the number of finished matches found in the text, so it has to equal
    // `o.matches`.
    EXPECT_EQ(expectHistoryFormat(text), 2) << "matches over";
}

TEST(Simulator, UnderOtherRulesEveryLineCarriesTheRulesAndTheirFacts) {
    SimOptions o;
    o.matches = 3;
    o.seed = 4;
    o.user = Autopilot::User::Computer;
    o.levels = {ai::Level::Good, ai::Level::Strong};
    o.rules = rules::TableRules::common();
    const auto text = lines(runToString(o));
    ASSERT_FALSE(text.empty());
    const nlohmann::json commonRules = {{"auction", "pass-final"},
                                        {"dealer", "in-turn"},
                                        {"pair", "on"},
                                        {"double", "on"},
                                        {"trump", "on-request"}};
    // Each side's score before the hand being read. A line carries the score after its hand, so
    // the change needs the previous line's value.
    std::array<int, 2> before{0, 0};
    // A dealer of -1 means no earlier hand in this match, so the rotation is not checked for a
    // match's first hand.
    int previousDealer = -1, doubled = 0, paired = 0;
    for (const std::string& line : text) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["rules"], commonRules);
        // Partners sit opposite each other: seats 0 and 2 are side 0, seats 1 and 3 are side 1.
        const int bidderSide = j["bidder"].get<int>() % 2;
        // The game points, multiplied, are the bidder's side's change of score.
        const int change = j["score"][bidderSide].get<int>() - before[std::size_t(bidderSide)];
        EXPECT_EQ(j["game_points"], change) << line;
        // Each entry doubles the stake: none gives 1, a double 2, a double and a redouble 4. With
        // two entries the score must move by 4 or 8, up or down.
        const int multiplier = 1 << j["doubles"].size();
        EXPECT_TRUE(std::abs(change) == multiplier || std::abs(change) == 2 * multiplier) << line;
        for (const auto& d : j["doubles"]) {
            EXPECT_EQ(d.size(), 2u);
            // An odd distance between seats means opposite sides. The remainder can be negative
            // (seat 0 against bidder 3 gives -1), hence the test against 0 and not 1.
            const bool opponent = (d["seat"].get<int>() - j["bidder"].get<int>()) % 2 != 0;
            EXPECT_EQ(d["kind"], opponent ? "double" : "redouble");
        }
        if (!j["pair"].is_null()) {
            EXPECT_EQ(j["pair"].size(), 3u);
            const bool ownSide = (j["pair"]["seat"].get<int>() - j["bidder"].get<int>()) % 2 == 0;
            const int bid = j["bid"];
            // A pair on the bidder's side lowers the bid by 4 but not below 16: 22 becomes 18, and
            // 18 becomes 16. The outer min keeps this from ever raising a bid. A pair on the other
            // side raises it by 4, up to 28, so 26 becomes 28.
            EXPECT_EQ(j["pair"]["bid"],
                      ownSide ? std::min(bid, std::max(bid - 4, 16)) : std::min(bid + 4, 28));
        }
        if (!j["revealed"].is_null()) {
            EXPECT_EQ(j["revealed"]["asked"], true);
        }
        // The deal goes round in play order within a match.
        if (previousDealer >= 0) {
            // Adding 3 modulo 4 steps one seat down without going negative: 3 gives 2, and 0 gives
            // 3.
            EXPECT_EQ(j["dealer"], (previousDealer + 3) % 4);
        }
        previousDealer = j["dealer"];
        doubled += !j["doubles"].empty();
        paired += !j["pair"].is_null();
        before = j["score"];
        // A result marks the last hand of a match. The reset must come after the assignments
        // above, or the next match would be measured against this one's final score and dealer.
        if (!j["result"].is_null()) {
            before = {0, 0};
            previousDealer = -1;
        }
    }
    // Without these two counts, the checks on doubles and pairs could pass simply because neither
    // ever came up.
    EXPECT_GT(doubled, 0);
    EXPECT_GT(paired, 0);
}

// A stream that takes this many bytes and then fails, as a full disk does.
class FillingUp : public std::streambuf {
  public:
    explicit FillingUp(std::size_t room) : mRoom(room) {}
    std::size_t taken = 0;

  protected:
    // No buffer is set up, so each character written arrives here and `taken` is an exact byte
    // count. Returning eof makes the stream go bad, which is how the writer can notice the loss.
    int_type overflow(int_type c) override {
        if (taken == mRoom) return traits_type::eof();
        ++taken;
        return traits_type::not_eof(c);
    }

  private:
    std::size_t mRoom;
};

TEST(Simulator, ARunStopsAsSoonAsItsHistoryIsLost) {
    FillingUp disk(5000);
    std::ostream history(&disk);
    SimOptions o;
    o.hands = 500;
    o.seed = 3;
    eng::Log::setQuiet(true);
    const SimResult result = runSimulation(o, &history);
    eng::Log::setQuiet(false);
    EXPECT_TRUE(result.historyLost);
    // Far below the 500 hands asked for, so the run ended early and did not play on with nowhere
    // to write.
    EXPECT_LT(result.hands, 10);
    EXPECT_EQ(disk.taken, 5000u);
}

TEST(Simulator, AHangIsReportedOnWallClockTimeToo) {
    SimOptions o;
    o.hands = 1;
    o.stallWallSeconds = 0;  // the first frame already waited too long
    eng::Log::setQuiet(true);
    const SimResult result = runSimulation(o, nullptr);
    eng::Log::setQuiet(false);
    EXPECT_NE(result.failure.find("no hand was scored for 0 s of wall-clock time"),
              std::string::npos)
        << result.failure;
}

TEST(Simulator, DuplicatePlaysEveryDealTwiceWithTheLevelsSwapped) {
    SimOptions o;
    o.hands = 12;
    o.seed = 3;
    o.user = Autopilot::User::Computer;
    o.levels = {ai::Level::Good, ai::Level::Classic};
    o.duplicate = true;
    eng::Log::setQuiet(true);
    std::ostringstream out;
    const SimResult r = runSimulation(o, &out);
    eng::Log::setQuiet(false);
    ASSERT_EQ(r.failure, "");
    const auto text = lines(out.str());
    ASSERT_EQ(text.size(), 24u);
    for (std::size_t i = 0; i < 12; ++i) {
        const auto first = nlohmann::json::parse(text[i]);
        const auto second = nlohmann::json::parse(text[i + 12]);
        EXPECT_EQ(first["deck"], second["deck"]) << "deal " << i + 1;
        EXPECT_EQ(first["dealer"], second["dealer"]) << "deal " << i + 1;
    }
    EXPECT_EQ(r.hands, 24);
    // Both levels sit at the table in every hand, so each counts all 24, not half of them.
    for (const LevelStats& s : r.levels) EXPECT_EQ(s.hands, 24);
    // The two sides share 28 card points in each hand, 672 over the run.
    EXPECT_EQ(r.levels[0].cardPoints + r.levels[1].cardPoints, 28 * 24);
    EXPECT_EQ(r.levels[0].bidsWon + r.levels[1].bidsWon, 24);
    // Deal for deal, the good side takes more over the two plays than the classic side.
    EXPECT_GT(r.levels[0].cardPoints, r.levels[1].cardPoints);
    const std::string line = levelsLine(o, r);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(line.rfind("levels good,classic: hands 24, card points per hand ", 0), 0u) << line;
    EXPECT_NE(line.find(", game points per hand "), std::string::npos) << line;
    EXPECT_NE(line.find(", bids made "), std::string::npos) << line;
    EXPECT_EQ(line.find("matches"), std::string::npos) << "no matches with duplicate deals";
}

TEST(Simulator, LevelsLineCountsMatchesWithoutDuplicate) {
    SimOptions o;
    o.matches = 2;
    o.seed = 4;
    o.user = Autopilot::User::Computer;
    o.levels = {ai::Level::Strong, ai::Level::Classic};
    eng::Log::setQuiet(true);
    const SimResult r = runSimulation(o, nullptr);
    eng::Log::setQuiet(false);
    ASSERT_EQ(r.failure, "");
    EXPECT_EQ(r.levels[0].matchesWon + r.levels[1].matchesWon, 2);
    const std::string line = levelsLine(o, r);
    EXPECT_NE(line.find(", matches " + std::to_string(r.levels[0].matchesWon) + " vs " +
                        std::to_string(r.levels[1].matchesWon)),
              std::string::npos)
        << line;
}

// Workers: each hand, match or duplicate deal on its own table seeded from its index, written
// back in order, so the bytes and the counts do not depend on the number of workers.
struct WorkersCase {
    const char* name;
    // In each case below, one of `hands` and `matches` is 0 and the other sets the length of the
    // run.
    long hands;
    long matches;
    bool duplicate;
    std::array<ai::Level, 2> levels;  // the strong level's own state lives on each thread
};

class SimulatorWorkers : public ::testing::TestWithParam<WorkersCase> {};

TEST_P(SimulatorWorkers, OneAndThreeWorkersWriteTheSameBytes) {
    SimOptions o;
    o.hands = GetParam().hands;
    o.matches = GetParam().matches;
    o.duplicate = GetParam().duplicate;
    o.seed = 8;
    o.trace = true;
    o.user = Autopilot::User::Computer;
    o.levels = GetParam().levels;
    o.jobs = 1;
    eng::Log::setQuiet(true);
    std::ostringstream one, three;
    const SimResult a = runSimulation(o, &one);
    // Only the number of workers changes between the two runs, so any difference comes from how
    // the work is shared out.
    o.jobs = 3;
    const SimResult b = runSimulation(o, &three);
    eng::Log::setQuiet(false);
    ASSERT_EQ(a.failure, "");
    ASSERT_EQ(b.failure, "");
    EXPECT_EQ(one.str(), three.str());
    EXPECT_EQ(a.hands, b.hands);
    EXPECT_EQ(a.matches, b.matches);
    EXPECT_EQ(levelsLine(o, a), levelsLine(o, b));
    const auto text = lines(one.str());
    EXPECT_EQ(long(text.size()), a.hands);
    // Every unit is dealt from its own seed: no two decks of the first play are the same.
    std::set<std::string> decks;
    for (const std::string& line : text) decks.insert(nlohmann::json::parse(line)["deck"].dump());
    // The set drops repeated decks. With duplicate deals each deck is played twice, so 4 deals
    // give 8 hands but 4 decks; otherwise each hand has its own.
    EXPECT_EQ(long(decks.size()), o.duplicate ? a.hands / 2 : a.hands);
}

INSTANTIATE_TEST_SUITE_P(
    Units, SimulatorWorkers,
    ::testing::Values(WorkersCase{"Hands", 7, 0, false, {ai::Level::Strong, ai::Level::Good}},
                      WorkersCase{"Matches", 0, 2, false, {ai::Level::Good, ai::Level::Classic}},
                      WorkersCase{
                          "DuplicateDeals", 4, 0, true, {ai::Level::Strong, ai::Level::Good}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Simulator, WorkersStopAtTheFirstFailingUnitAndNameIt) {
    SimOptions o;
    o.hands = 50;
    o.jobs = 2;
    o.stallWallSeconds = 0;  // every table's first frame already waited too long
    eng::Log::setQuiet(true);
    std::ostringstream out;
    const SimResult r = runSimulation(o, &out);
    eng::Log::setQuiet(false);
    // Every unit would fail here, so the report must name the first in order, not whichever worker
    // happened to stop first.
    EXPECT_EQ(r.failure.rfind("hand 1, hand 1 (match 1): no hand was scored", 0), 0u) << r.failure;
    EXPECT_EQ(r.hands, 0);
}

}  // namespace
