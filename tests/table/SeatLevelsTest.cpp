// Which level each seat plays: the saved choice (classic when none is saved, and when the
// saved text is no level), unless the run fixes the levels; taken when a match starts.
#include <array>
#include <string>

#include "interaction/GameSettings.h"
#include "table/SeatLevels.h"
#include "table/TableFixture.h"

namespace {

using SeatLevelsTest = TableFixture;

// What a new match is played at, from what is saved and what the run fixes.
struct LevelsCase {
    const char* name;
    const char* saved;  // nullptr: nothing saved
    bool fixed;
    std::array<ai::Level, 4> levels;
};
class NewMatchLevels : public TableFixture, public ::testing::WithParamInterface<LevelsCase> {};

TEST_P(NewMatchLevels, TheSavedChoiceElseClassicAndFixedLevelsWin) {
    const LevelsCase& c = GetParam();
    eng::PreferenceStore& prefs = world.preferences();
    if (c.saved) prefs.setString(settings::kLevelKey, c.saved);
    SeatLevels fixed;
    fixed.fixed = {ai::Level::Strong, ai::Level::Classic, ai::Level::Strong, ai::Level::Classic};
    if (c.fixed) world.provide<SeatLevels>(&fixed);
    start();
    ASSERT_TRUE(run([&] { return table().hasPlayers(); }));
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(table().levelOf(seat), c.levels[std::size_t(seat)]) << "seat " << seat;
    if (!c.saved) {
        EXPECT_FALSE(prefs.hasKey(settings::kLevelKey)) << "reading writes nothing";
    }
    world.provide<SeatLevels>(nullptr);
}

constexpr auto kClassic = ai::Level::Classic, kGood = ai::Level::Good, kStrong = ai::Level::Strong;
INSTANTIATE_TEST_SUITE_P(
    Choices, NewMatchLevels,
    ::testing::Values(
        LevelsCase{"nothingSaved", nullptr, false, {kClassic, kClassic, kClassic, kClassic}},
        LevelsCase{"good", "good", false, {kGood, kGood, kGood, kGood}},
        LevelsCase{"noLevel", "grandmaster", false, {kClassic, kClassic, kClassic, kClassic}},
        LevelsCase{"fixedForTheRun", "good", true, {kStrong, kClassic, kStrong, kClassic}}),
    [](const auto& info) { return std::string(info.param.name); });

// A level chosen in the middle of a match waits for the next match: every hand of this one is
// played (and counted) at the level it started with.
TEST_F(SeatLevelsTest, ALevelChosenDuringAMatchAppliesFromTheNextMatch) {
    autopilot(0);
    start();
    ASSERT_TRUE(run([&] { return table().hasPlayers(); }));
    settings::setComputerLevel(world.preferences(), ai::Level::Strong);
    GamePlayScript& t = table();
    // One side near its end, so that the match ends within a few hands.
    t.mOurScore = 5;
    t.mTheirScore = 5;
    const int decks = events.decks;
    ASSERT_TRUE(run([&] { return events.decks > decks; }, 600)) << "no second hand";
    EXPECT_EQ(t.levelOf(1), ai::Level::Classic) << "the next hand of the same match";
    ASSERT_TRUE(runUntilShown(scene::kGameOverDialog, 4000));
    EXPECT_EQ(t.levelOf(2), ai::Level::Classic);
    const int before = events.decks;
    press(scene::kPlayAgain);
    ASSERT_TRUE(run([&] { return events.decks > before; }, 60));
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(t.levelOf(seat), ai::Level::Strong);
}

}  // namespace
