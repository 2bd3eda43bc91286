// The table cuts a seat's view from its own cards and the record alone; at every moment of a
// hand the view must be the one cut from the whole table, or a computer seat decides on stale
// or foreign cards.
#include <gtest/gtest.h>

#include "ai/TableState.h"
#include "platform/Clock.h"
#include "table/GamePlayScript.h"
#include "table/SeatLevels.h"
#include "table/TableFixture.h"

namespace {

class SeatViewTest : public TableFixture {};

TEST_F(SeatViewTest, IsTheCutOfTheWholeTableAtEveryFrameOfAHand) {
    // A searching seat decides through the view; the others use it to bid and name trump.
    SeatLevels levels;
    levels.fixed = {ai::Level::Strong, ai::Level::Strong, ai::Level::Good, ai::Level::Classic};
    world.provide<SeatLevels>(&levels);
    autopilot();
    start();
    int checkedFrames = 0;
    bool sawReveal = false;
    while (events.results.empty() && checkedFrames < 20000) {
        eng::runFrames(world, clock, 1);
        if (!world.findComponent<GamePlayScript>() || !table().hasPlayers()) continue;
        const GamePlayScript& t = table();
        const ai::TableState whole = t.tableState();
        sawReveal = sawReveal || whole.record.trumpRevealed();
        for (int seat = 0; seat < 4; ++seat)
            ASSERT_EQ(t.seatView(seat), ai::seatViewOf(whole, seat))
                << "seat " << seat << " at frame " << checkedFrames;
        ++checkedFrames;
    }
    EXPECT_FALSE(events.results.empty()) << "the hand never ended";
    EXPECT_TRUE(sawReveal);
}

}  // namespace
