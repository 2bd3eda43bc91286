// A strong seat thinking on another thread from the start of its turn plays exactly as one
// that thinks when its card is due: the same cards at the same moments of game time, so the
// thinking never moves the table's own timings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "interaction/SceneNames.h"
#include "platform/Clock.h"
#include "platform/World.h"
#include "table/Autopilot.h"
#include "table/GameScene.h"
#include "table/HandHistory.h"
#include "table/SeatLevels.h"

namespace {

// The traced history (every note and sound with its game time) of `hands` hands.
std::string playStrongHands(bool thinkAhead, int hands) {
    eng::World world;
    world.random().seed(8);
    registerGameScene(world);
    std::ostringstream out;
    HandHistory history(&out, true);
    world.provide<TableObserver>(&history);
    SeatLevels levels;
    levels.fixed = {ai::Level::Strong, ai::Level::Strong, ai::Level::Strong, ai::Level::Strong};
    levels.thinkAhead = thinkAhead;
    world.provide<SeatLevels>(&levels);
    Autopilot::Options o;
    o.user = Autopilot::User::Computer;
    o.seed = 9;
    eng::Node& pilot = world.createNode("Autopilot");
    pilot.dontDestroyOnLoad();
    pilot.addComponent<Autopilot>(o);
    world.loadSceneNow(SceneNames::GAME);
    eng::VirtualClock clock(1.0 / 60.0, true);
    EXPECT_TRUE(eng::runUntil(
        world, clock, [&] { return history.handsRecorded() >= hands; }, 1e5));
    return out.str();
}

TEST(ThinkingAhead, ChangesNeitherTheCardsNorTheirTimes) {
    const std::string here = playStrongHands(false, 3);
    ASSERT_FALSE(here.empty());
    EXPECT_EQ(playStrongHands(true, 3), here);
}

}  // namespace
