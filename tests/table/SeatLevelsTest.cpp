// Which level each seat plays: the saved choice (classic when none is saved, and when the
// saved text is no level), unless the run fixes the levels.
#include "interaction/GameSettings.h"
#include "table/SeatLevels.h"
#include "table/TableFixture.h"

namespace {

using SeatLevelsTest = TableFixture;

TEST_F(SeatLevelsTest, TheSavedChoiceElseClassicAndFixedLevelsWin) {
    start();
    ASSERT_TRUE(run([&] { return table().hasPlayers(); }));
    eng::PreferenceStore& prefs = world.preferences();
    EXPECT_EQ(table().levelOf(1), ai::Level::Classic) << "nothing saved";
    EXPECT_FALSE(prefs.hasKey(settings::kLevelKey)) << "reading writes nothing";
    settings::setComputerLevel(prefs, ai::Level::Good);
    EXPECT_EQ(prefs.getString(settings::kLevelKey), "good");
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(table().levelOf(seat), ai::Level::Good);
    prefs.setString(settings::kLevelKey, "grandmaster");
    EXPECT_EQ(table().levelOf(2), ai::Level::Classic);

    SeatLevels fixed;
    fixed.fixed = {ai::Level::Strong, ai::Level::Classic, ai::Level::Strong, ai::Level::Classic};
    world.provide<SeatLevels>(&fixed);
    EXPECT_EQ(table().levelOf(2), ai::Level::Strong);
    EXPECT_EQ(table().levelOf(3), ai::Level::Classic);
}

}  // namespace
