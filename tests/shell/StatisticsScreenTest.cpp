// The statistics screen: opened from the title, the figures and the chart of the last match,
// Reset behind its confirmation, and the ways back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "interaction/SceneNames.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/Scenes.h"
#include "shell/StatisticsFile.h"
#include "shell/TitleSceneNames.h"

namespace {

using Names = TitleSceneNames;

// Each test starts on the title scene, with a statistics file in a temporary folder that already
// holds two hands. The world gets plain pointers to the file and the preference store. Members are
// destroyed in reverse order, so the world goes before both of them, and the folder goes last.
class StatisticsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Log::setQuiet(true);
        // The store, the file and the scenes are handed to the world before the title is loaded,
        // so that scene code finds them from its first frame.
        world.setPreferences(&store);
        world.provide<StatisticsFile>(&file);
        registerShellScenes(world);
        // Two hands of a match at the classic level: we go one up, then they go one up.
        HandRecord hand;
        hand.bidder = 0;
        hand.bid = 17;
        // Seats 0 and 2 are our side: 10 + 8 = 18 makes the bid of 17, and the others take 5 + 5 =
        // 10.
        hand.points = {10, 5, 8, 5};
        hand.score = {1, 0};
        file.addHand(hand, "classic");
        // The record is used again, so the bid stays 17. Seat 1 bids now, and its side makes it
        // with 12 + 10 = 22. Number 2 lets the hand continue the same match.
        hand.hand = 2;
        hand.bidder = 1;
        hand.points = {3, 12, 3, 10};
        hand.score = {1, 1};
        file.addHand(hand, "classic");
        world.loadSceneNow(SceneNames::TITLE);
        eng::runFrames(world, clock, 1);
    }
    void TearDown() override { eng::Log::setQuiet(false); }

    // A node that is missing or hidden fails here. ASSERT leaves only this helper, so the calling
    // test still runs on. The frames after the click let the scene or panel it brings appear
    // before the next check.
    void press(const char* name) {
        eng::Node* n = world.find(name);
        ASSERT_TRUE(n && n->activeInHierarchy()) << name;
        n->getComponent<eng::Button>()->click();
        eng::runFrames(world, clock, 2);
    }
    std::string text(const std::string& name) {
        eng::Node* n = world.find(name);
        return n && n->activeInHierarchy() ? n->getComponent<eng::Label>()->text() : "<none>";
    }
    int bars() {
        int count = 0;
        // The rfind call with position 0 tests for a prefix, and each child adds 0 or 1. The chart
        // node is not checked for null, so the statistics screen must be open.
        for (eng::Node* n : world.find(Names::STATISTICS_CHART)->children())
            count += n->name().rfind("Ours", 0) == 0 || n->name().rfind("Theirs", 0) == 0;
        return count;
    }
    // The panel is looked up even while hidden, so this too may be called only on the statistics
    // screen.
    bool resetAsked() { return world.find(Names::RESET_PANEL)->activeInHierarchy(); }

    TempFolder folder;
    // The initializer uses the folder's path, so the folder must stay declared above the file.
    StatisticsFile file{folder.path() / "statistics.json"};
    eng::MemoryPreferenceStore store;
    eng::World world;
    eng::VirtualClock clock;
};

TEST_F(StatisticsScreenTest, TheTitleOpensTheFiguresAndTheChartOfTheLastMatch) {
    press(Names::STATISTICS);
    ASSERT_EQ(world.activeSceneName(), SceneNames::STATISTICS);
    EXPECT_EQ(text("Level0"), "Classic") << "named as the settings name it";
    EXPECT_EQ(text("Row3"), "Abandoned");
    EXPECT_EQ(text("Cell3_0"), "0");
    EXPECT_EQ(text("Row4"), "Hands played");
    // Cells are named by row and then by level column: this is row 4 of the first level.
    EXPECT_EQ(text("Cell4_0"), "2");
    EXPECT_EQ(text("Row5"), "Your side: bids won");
    EXPECT_EQ(text("Cell5_0"), "1");
    EXPECT_EQ(text("Cell6_0"), "1") << "our 18 points made the bid of 17";
    EXPECT_EQ(text("Cell7_0"), "17.0");
    // 10 + 8 from the first hand and 3 + 3 from the second. The player's own 13 below is 10 + 3.
    EXPECT_EQ(text("Cell9_0"), "24") << "points taken by our side";
    EXPECT_EQ(text("Cell14_0"), "13") << "points taken by the player";
    // The scores are 1:0 and then 1:1. A score of zero draws no bar, which leaves three of four.
    EXPECT_EQ(bars(), 3) << "ours after both hands, theirs after the second";
}

TEST_F(StatisticsScreenTest, EachLevelIsNamedAsTheSettingsNameIt) {
    // Stored by key; a key from another version of the game is shown as it is.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"good", "Good"}, {"strong", "Strong"}, {"expert", "expert"}};
    HandRecord hand;
    hand.bidder = 1;
    hand.bid = 16;
    hand.points = {3, 12, 3, 10};
    for (const auto& [key, shown] : cases) {
        // Emptied each round, so that the level added next is the only one and takes column 0.
        file.reset();
        file.addHand(hand, key);
        press(Names::STATISTICS);
        EXPECT_EQ(text("Level0"), shown) << key;
        EXPECT_EQ(text("Caption"), "Score after each hand (" + shown + ")") << key;
        // The next round presses a title button, and opening the screen again shows the changed
        // file.
        press(Names::STATISTICS_BACK);
    }
}

TEST_F(StatisticsScreenTest, ResetAsksFirstAndThenCountsFromNothing) {
    press(Names::STATISTICS);
    press(Names::STATISTICS_RESET);
    EXPECT_TRUE(resetAsked());
    world.input().queueBack();  // the back key only closes the question
    eng::runFrames(world, clock, 1);
    EXPECT_FALSE(resetAsked());
    EXPECT_EQ(world.activeSceneName(), SceneNames::STATISTICS);
    EXPECT_EQ(text("Cell4_0"), "2");
    press(Names::STATISTICS_RESET);
    press(Names::RESET_NO);
    // Checked in the file itself and not on the screen, so a No that reset the counts would be
    // caught.
    EXPECT_EQ(file.statistics().levels.at("classic").handsPlayed, 2);

    press(Names::STATISTICS_RESET);
    press(Names::RESET_YES);
    EXPECT_FALSE(resetAsked());
    EXPECT_EQ(file.statistics(), Statistics{});
    // A second object reads the same path, so this sees what is on disk and not what the first one
    // holds in memory.
    EXPECT_EQ(StatisticsFile(file.path()).statistics(), Statistics{}) << "saved at once";
    EXPECT_EQ(text("Empty"), "No hands played yet");
    EXPECT_EQ(text("Cell4_0"), "<none>");
    EXPECT_EQ(text("Row1"), "<none>") << "the row names stay away from the message";
    EXPECT_EQ(bars(), 0);
}

TEST_F(StatisticsScreenTest, BackAndTheBackKeyReturnToTheTitle) {
    press(Names::STATISTICS);
    press(Names::STATISTICS_BACK);
    EXPECT_EQ(world.activeSceneName(), SceneNames::TITLE);
    press(Names::STATISTICS);
    world.input().queueBack();
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(world.activeSceneName(), SceneNames::TITLE);
    // Enter alone presses Back, the screen's main button.
    press(Names::STATISTICS);
    world.input().queueKey(eng::Key::Enter);
    eng::runFrames(world, clock, 3);
    EXPECT_EQ(world.activeSceneName(), SceneNames::TITLE);
}

}  // namespace

TEST_F(StatisticsScreenTest, TheFiguresOfTheCurrentRulesShowAndTheRulesButtonTurnsToTheOthers) {
    HandRecord hand;
    hand.bidder = 1;
    hand.bid = 16;
    hand.points = {3, 12, 3, 10};
    // Each call counts one hand, whatever its number, so "common" gets 5. The two hands from
    // SetUp, added without naming rules, stand under the original rules.
    for (int i = 0; i < 5; ++i) file.addHand(hand, "strong", "common");
    store.setString("tableRules", "common");

    press(Names::STATISTICS);
    EXPECT_EQ(text("Caption"), "Score after each hand (Strong, Common)");
    // The button's text sits in a child that is also called "Caption", like the label above the
    // chart, so it is reached through the button and not by a search of the whole world.
    const auto rulesCaption = [&] {
        return world.find(Names::STATISTICS_RULES)
            ->child("Caption")
            ->getComponent<eng::Label>()
            ->text();
    };
    const auto shown = [&] {
        return rulesCaption() + " " + text("Level0") + " " + text("Cell4_0");  // hands played
    };
    EXPECT_EQ(shown(), "Rules: Common Strong 5") << "the rules a new match is played under";
    press(Names::STATISTICS_RULES);
    EXPECT_EQ(shown(), "Rules: Original Classic 2");
    // Two rule sets have figures, so the second press comes back to the first.
    press(Names::STATISTICS_RULES);
    EXPECT_EQ(shown(), "Rules: Common Strong 5") << "round again";

    // Rules not played yet show as such, and the others can still be seen.
    store.setString("tableRules", "pair=on,double=on");
    // The screen is left and opened again to take up the changed preference.
    press(Names::STATISTICS_BACK);
    press(Names::STATISTICS);
    EXPECT_EQ(rulesCaption(), "Rules: Pair, Double");
    EXPECT_EQ(text("Empty"), "No hands played under these rules yet");
    press(Names::STATISTICS_RULES);
    EXPECT_EQ(shown(), "Rules: Original Classic 2");
}
