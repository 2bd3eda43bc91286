// The saved-match file: what a table saves reads back the same; a corrupt, older or unknown
// file is moved aside with one log line and offers nothing; a kill during a save leaves the
// old or the new file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "RealSaves.h"
#include "TempFolder.h"
#include "platform/Log.h"
#include "shell/SavedMatchFile.h"

namespace fs = std::filesystem;

namespace {

// Checks the saved match in two stages: first the text alone, encoded and decoded in memory, then
// the file on disk as SavedMatchFile loads, saves, removes and moves it aside. The matches come
// from the shared fixed-seed runs, so the tests see hands at many points of play, and counters
// make sure that the wanted kinds turned up. Hands are compared through handText, which turns a
// missing hand into "none", so one comparison covers both presence and content. The last test
// forks children that save without pause and kills them, then compares the bytes left behind with
// the encodings of the run's saves.
std::string handText(const SavedMatch& m) {
    return m.hand ? handRecordToJson(*m.hand, false) : "none";
}

// Binary mode and a stream-buffer iterator keep every byte, white space included, so results can
// be compared exactly. A file that cannot be opened reads as an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// caller opens the file again.
void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

TEST(SavedMatchFile, EverySaveOfARealRunReadsBackTheSame) {
    const auto& saves = realSaves();
    ASSERT_GT(saves.size(), 50u);
    int between = 0, revealed = 0;
    for (const SavedMatch& m : saves) {
        const DecodedMatch d = decodeSavedMatch(encodeSavedMatch(m));
        // An assertion that stops the test, because the lines below dereference d.match.
        ASSERT_TRUE(d.match) << d.reason;
        EXPECT_EQ(d.match->match, m.match);
        EXPECT_EQ(d.match->handsScored, m.handsScored);
        EXPECT_EQ(d.match->score, m.score);
        EXPECT_EQ(d.match->levels, m.levels);
        EXPECT_EQ(d.match->random, m.random);
        EXPECT_EQ(handText(*d.match), handText(m));
        between += !m.hand;
        revealed += m.hand && m.hand->revealed;
    }
    // These bounds guard the test itself: without at least six saves between hands and six with a
    // revealed hand, the comparisons above could pass without having met those cases.
    EXPECT_GT(between, 5);
    EXPECT_GT(revealed, 5);
}

TEST(SavedMatchFile, UnderOtherRulesTheRulesTheTurnToDealAndTheHandsFactsReadBack) {
    int doubled = 0, paired = 0, asked = 0;
    for (const SavedMatch& m : realSavesUnderCommonRules()) {
        const DecodedMatch d = decodeSavedMatch(encodeSavedMatch(m));
        ASSERT_TRUE(d.match) << d.reason;
        EXPECT_EQ(d.match->rules, rules::TableRules::common());
        // Without this, two empty values would compare equal below and the turn to deal would go
        // untested.
        ASSERT_TRUE(m.lastDealer);
        EXPECT_EQ(d.match->lastDealer, m.lastDealer);
        EXPECT_EQ(handText(*d.match), handText(m));
        if (!m.hand) continue;
        EXPECT_EQ(d.match->hand->doubles, m.hand->doubles);
        EXPECT_EQ(d.match->hand->pair, m.hand->pair);
        doubled += !m.hand->doubles.empty();
        paired += m.hand->pair.has_value();
        asked += m.hand->asked;
    }
    EXPECT_GT(doubled, 5);
    EXPECT_GT(paired, 0);
    EXPECT_GT(asked, 5);
}

TEST(SavedMatchFile, TheHandIsKeptAsTheHistoryWritesItUpToItsScoring) {
    for (const SavedMatch& m : realSaves()) {
        if (!m.hand) continue;
        const auto file = nlohmann::json::parse(encodeSavedMatch(m));
        auto line = nlohmann::json::parse(handRecordToJson(*m.hand, false));
        // The history line also carries the outcome of the hand. The saved hand must equal that
        // line with these three keys taken out, so a key added to one form and not the other fails
        // here.
        for (const char* later : {"points", "score", "result"}) line.erase(later);
        EXPECT_EQ(file["hand"], line);
        EXPECT_EQ(file["format"], "twentynine-saved-match");
        EXPECT_EQ(file["version"], 1);
        // One save in the middle of a hand is enough; the failure below is reached only when the
        // run has none.
        return;
    }
    FAIL() << "no save in the middle of a hand";
}

// Each case damages one good save in one way, writes it to disk and loads it. The load must offer
// nothing, log one line, and keep the damaged bytes under a name that carries the case's tag.
TEST(SavedMatchFile, AFileThatCannotBeResumedIsMovedAsideWithOneLogLine) {
    const SavedMatch mid = [] {
        for (const SavedMatch& m : realSaves())
            if (m.hand && m.hand->tricks.size() >= 2) return m;
        // Reached when no save has two tricks; its missing hand then stops the test at the
        // assertion below.
        return SavedMatch{};
    }();
    ASSERT_TRUE(mid.hand);
    // Parses a fresh copy for each call, so no case sees another's edit.
    auto edited = [&](const std::function<void(nlohmann::json&)>& edit) {
        auto j = nlohmann::json::parse(encodeSavedMatch(mid));
        edit(j);
        return j.dump();
    };
    struct Case {
        const char* what;
        std::string text;
        const char* tag;
        const char* why = "";  // in the log line
    };
    const std::vector<Case> cases{
        {"cut short", encodeSavedMatch(mid).substr(0, 300), "corrupt"},
        {"empty", "", "corrupt"},
        {"an older version", edited([](nlohmann::json& j) { j["version"] = 0; }), "other-format"},
        {"a newer version", edited([](nlohmann::json& j) { j["version"] = 2; }), "other-format"},
        {"no version", edited([](nlohmann::json& j) { j.erase("version"); }), "other-format"},
        {"another program's file", R"({"format": "something-else", "version": 1})", "other-format"},
        {"a score of a finished match", edited([](nlohmann::json& j) { j["score"][0] = 6; }),
         "corrupt"},
        {"a broken random state", edited([](nlohmann::json& j) { j["random"] = "12 34"; }),
         "corrupt"},
        {"a number where a card goes", edited([](nlohmann::json& j) { j["hand"]["deck"][0] = 7; }),
         "corrupt"},
        {"a trick given to the wrong seat", edited([](nlohmann::json& j) {
             auto& w = j["hand"]["tricks"][0]["winner"];
             // The result stays a seat from 0 to 3 (3 becomes 0), so a range check alone would not
             // catch it.
             w = (w.get<int>() + 1) % 4;
         }),
         "corrupt"},
        // Numbers that do not fit what holds them, or would not once counted on.
        {"a match number at the int limit",
         edited([](nlohmann::json& j) { j["match"] = j["hand"]["match"] = 2147483647; }), "corrupt",
         "\"match\" 2147483647"},
        {"hands scored at the int limit",
         edited([](nlohmann::json& j) { j["hands_scored"] = 2147483647; }), "corrupt",
         "\"hands_scored\" 2147483647"},
        {"a match number that wraps to 1",
         edited([](nlohmann::json& j) { j["match"] = j["hand"]["match"] = 4294967297; }), "corrupt",
         "4294967297"},
        {"a score that wraps to 1", edited([](nlohmann::json& j) { j["score"][0] = 4294967297; }),
         "corrupt", "4294967297"},
        {"a bid that wraps to a bid", edited([](nlohmann::json& j) {
             // 4294967296 is 2 to the 32nd, so a bid of 20 becomes 4294967316, which cut to 32
             // bits is 20 again. The sum is made in 64 bits so that the file really holds the
             // large number.
             j["hand"]["bid"] = j["hand"]["bid"].get<std::int64_t>() + 4294967296;
         }),
         "corrupt", "\"bid\""},
        {"a seat of 1e30", edited([](nlohmann::json& j) { j["hand"]["dealer"] = 1e30; }), "corrupt",
         "\"dealer\""},
        // Parts that do not add up.
        {"five levels", edited([](nlohmann::json& j) { j["levels"].push_back("classic"); }),
         "corrupt", "levels"},
        {"three scores", edited([](nlohmann::json& j) { j["score"].push_back(0); }), "corrupt",
         "score"},
        {"a hand of another match", edited([](nlohmann::json& j) { j["hand"]["match"] = 77; }),
         "corrupt", "match 77"},
        {"a hand that does not follow the hands scored",
         edited([](nlohmann::json& j) { j["hands_scored"] = j["hand"]["hand"]; }), "corrupt",
         "hands scored"},
        {"an empty auction", edited([](nlohmann::json& j) {
             j["hand"]["auction"] = nlohmann::json::array();
             j["hand"]["bid"] = 28;
         }),
         "corrupt", "auction"},
        {"an all-zero random state", edited([](nlohmann::json& j) {
             j["random"] = [] {
                 std::string zeros;
                 for (int i = 0; i < 312; ++i) zeros += "0 ";
                 return zeros + "312";
             }();
         }),
         "corrupt", "random"},
        {"a random state past its last word", edited([](nlohmann::json& j) {
             std::string state = j["random"];
             // Replaces only the last number of the state; the words before it stay as saved.
             j["random"] = state.substr(0, state.rfind(' ')) + " 313";
         }),
         "corrupt", "random"},
    };
    for (const Case& c : cases) {
        // A folder for each case, so a file moved aside by one cannot be met by the next.
        TempFolder folder;
        const fs::path path = folder.path() / "saved-match.json";
        write(path, c.text);
        SavedMatchFile file(path);
        eng::LogCapture log;
        EXPECT_FALSE(file.load()) << c.what;
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        // The count above does not stop the test, so an empty log must not be indexed here.
        const std::string line = log.lines().empty() ? "" : log.lines()[0];
        EXPECT_NE(line.find(c.why), std::string::npos) << c.what << ": " << line;
        EXPECT_FALSE(fs::exists(path)) << c.what;
        EXPECT_NE(file.movedAsidePath().filename().string().find(std::string(".") + c.tag + "-"),
                  std::string::npos)
            << c.what << ": " << file.movedAsidePath();
        EXPECT_EQ(readAll(file.movedAsidePath()), c.text) << c.what << ": kept as it was";
        // Cleared so that the silence of the second load is judged on its own.
        log.clear();
        EXPECT_FALSE(file.load()) << c.what << ": nothing offered any more";
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST(SavedMatchFile, SavedRemovedAndNothingThere) {
    TempFolder folder;
    // The "twentynine" folder does not exist yet, so the first save has to create it. Loading
    // leaves the file in place, which is why it can be loaded twice below.
    SavedMatchFile file(folder.path() / "twentynine" / "saved-match.json");
    eng::LogCapture log;
    EXPECT_FALSE(file.load());
    file.save(realSaves().front());
    ASSERT_TRUE(file.load());
    EXPECT_EQ(handText(*file.load()), handText(realSaves().front()));
    file.remove();
    EXPECT_FALSE(file.load());
    EXPECT_TRUE(log.lines().empty());
}

// The child: saves the real run's saves one after another, round and round, until killed.
[[noreturn]] void saveForever(const fs::path& path) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    eng::Log::setQuiet(true);
    SavedMatchFile file(path);
    // The parent built these saves before the fork, so the child inherits them and spends its
    // short life saving.
    const auto& saves = realSaves();
    for (std::size_t i = 0;; ++i) file.save(saves[i % saves.size()]);
}

TEST(SavedMatchFile, AKillDuringASaveLeavesTheOldOrTheNewFile) {
    const auto& saves = realSaves();
    std::set<std::string> valid;
    // Every child starts again from the first save, so an older version is no error here: the file
    // only has to equal one of these encodings in full.
    for (const SavedMatch& m : saves) valid.insert(encodeSavedMatch(m));
    TempFolder folder;
    const fs::path path = folder.path() / "saved-match.json";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int found = 0;
    for (int kill = 0; kill < 100; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // saveForever does not return, so the child never goes on into the parent's loop.
        if (child == 0) saveForever(path);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing is still writing when the file is read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // No file is accepted, as a child may die before the first save is complete.
        if (!fs::exists(path)) continue;
        ++found;
        EXPECT_TRUE(valid.count(readAll(path))) << "a torn file after kill " << kill;
        eng::LogCapture log;
        EXPECT_TRUE(SavedMatchFile(path).load()) << "kill " << kill;
        EXPECT_TRUE(log.lines().empty());
    }
    // At least 51 of the 100 kills must have left a file to check, or the test proved too little.
    EXPECT_GT(found, 50);
}

}  // namespace
