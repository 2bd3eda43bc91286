// The simulator: a golden hand history of a fixed-seed match, byte for byte; the same seed
// giving the same bytes; and every line in the history's format.
//
// To regenerate the golden file after a deliberate change of behaviour (say why in the
// commit):
//   build/twentynine-sim --matches 1 --seed 7 --trace --history
//   tests/table/golden/match1-seed7.jsonl
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "table/HistoryFormat.h"
#include "table/Simulation.h"

namespace {

constexpr const char* kGolden = "tests/table/golden/match1-seed7.jsonl";

std::string runToString(SimOptions options) {
    eng::Log::setQuiet(true);
    std::ostringstream out;
    const SimResult result = runSimulation(options, &out);
    eng::Log::setQuiet(false);
    EXPECT_EQ(result.failure, "");
    return out.str();
}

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
    std::ifstream file(kGolden, std::ios::binary);
    ASSERT_TRUE(file) << "missing " << kGolden;
    const std::string golden((std::istreambuf_iterator<char>(file)), {});
    if (produced == golden) return;
    const auto a = lines(produced), b = lines(golden);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "<none>", y = i < b.size() ? b[i] : "<none>";
        if (x != y) {
            std::size_t at = 0;
            while (at < x.size() && at < y.size() && x[at] == y[at]) ++at;
            FAIL() << "line " << i + 1 << " differs from the golden history at column " << at
                   << ":\n  now:    ..." << x.substr(at > 60 ? at - 60 : 0, 160)
                   << "\n  golden: ..." << y.substr(at > 60 ? at - 60 : 0, 160);
        }
    }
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
    EXPECT_EQ(expectHistoryFormat(text), 2) << "matches over";
}

}  // namespace
