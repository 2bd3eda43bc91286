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
#include "table/GamePlayScript.h"
#include "table/GameScene.h"
#include "table/HandHistory.h"
#include "table/HintGiver.h"
#include "table/SeatLevels.h"

namespace {

// The traced history (every note and sound with its game time) of `hands` hands; with
// `hints`, a hint is asked for at each of the user's card turns and the hinted cards are
// written there too.
std::string playStrongHands(bool thinkAhead, int hands, bool hints = false) {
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
    std::string hinted;
    std::uint32_t hintedAt = ~0u;
    EXPECT_TRUE(eng::runUntil(
        world, clock,
        [&] {
            auto* table = world.findComponent<GamePlayScript>();
            auto* hint = world.findComponent<HintGiver>();
            if (hints && table && hint && table->hasPlayers() && table->mPlayerIndex == 0 &&
                hint->canHint() && table->record().played().bits() != hintedAt &&
                !table->record().auction.empty() && table->record().bid > 0) {
                hintedAt = table->record().played().bits();
                if (hint->giveHint() && hint->hinted()) hinted += hint->hinted()->name() + " ";
            }
            return history.handsRecorded() >= hands;
        },
        1e5));
    return out.str() + (hints ? "hinted: " + hinted : "");
}

TEST(ThinkingAhead, ChangesNeitherTheCardsNorTheirTimes) {
    const std::string here = playStrongHands(false, 3);
    ASSERT_FALSE(here.empty());
    EXPECT_EQ(playStrongHands(true, 3), here);
}

TEST(ThinkingAhead, TheHintIsTheSameCardThoughtOfAtTheStartOfTheTurn) {
    const std::string here = playStrongHands(false, 2, true);
    const std::size_t at = here.rfind("hinted: ");
    ASSERT_NE(at, std::string::npos);
    ASSERT_GT(here.size(), at + 20) << "hints at several turns";
    EXPECT_EQ(playStrongHands(true, 2, true), here);
}

}  // namespace
