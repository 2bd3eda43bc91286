// Leaving the table in the middle of a hand: the title that follows looks and answers exactly
// as a fresh one, and so does the about screen after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "ads/AdSettings.h"
#include "ads/HouseAdNetwork.h"
#include "cards/Card.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/FirstPlayPanel.h"
#include "shell/SavedMatchFile.h"
#include "shell/Scenes.h"
#include "shell/StatisticsFile.h"
#include "shell/TitleSceneNames.h"
#include "table/Autopilot.h"
#include "table/GamePlayScript.h"
#include "table/GameSceneNames.h"
#include "table/HandHistory.h"
#include "table/TableObservers.h"

namespace {

using Names = TitleSceneNames;

class LeavingTheTable : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Log::setQuiet(true);
        world.random().seed(4);
        // A match kept from before, so that both titles offer to resume it.
        SavedMatch kept;
        kept.random = eng::Random(9).state();
        saved.save(kept);
        world.provide<SavedMatchFile>(&saved);
        ads.housePanelInterval = 0;  // the advert on the way out is up
        world.provide<AdSettings>(&ads);
        registerAllScenes(world);
        world.loadSceneNow("TitleScene");
        eng::runFor(world, clock, 1.0);
    }
    void TearDown() override { eng::Log::setQuiet(false); }
    AdSettings ads = AdSettings::defaults();

    // Every drawn widget as "node name@depth", sorted.
    std::vector<std::string> drawn() {
        std::vector<std::string> out;
        world.visit([&](eng::Node& n) {
            if (!n.activeInHierarchy()) return;
            for (const auto& c : n.components())
                if (auto* w = dynamic_cast<const eng::Widget*>(c.get()); w && w->isDrawn())
                    out.push_back(n.name() + "@" + std::to_string(w->depth));
        });
        std::sort(out.begin(), out.end());
        return out;
    }
    // Whether a press at the centre of the control reaches it.
    bool pressReaches(const char* name) {
        eng::Node* n = world.find(name);
        if (!n) return false;
        const eng::Vec3 at = n->position();
        const eng::Collider* hit = world.hitTest({at.x, at.y});
        return hit && &hit->node() == n;
    }
    void press(const char* name) {
        eng::Node* n = world.find(name);
        ASSERT_TRUE(n && n->activeInHierarchy()) << name;
        n->getComponent<eng::Button>()->click();
    }
    bool runUntil(const std::function<bool()>& done, double seconds) {
        return eng::runUntil(world, clock, done, seconds);
    }
    int liveCards() {
        int count = 0;
        world.visit([&](eng::Node& n) { count += n.getComponent<Card>() != nullptr; });
        return count;
    }

    TempFolder folder;
    SavedMatchFile saved{folder.path() / "saved-match.json"};
    eng::World world;
    eng::VirtualClock clock{1.0 / 60.0, true};
};

TEST_F(LeavingTheTable, MidTrickLeavesATitleThatLooksAndAnswersAsAFreshOne) {
    const std::vector<std::string> fresh = drawn();
    for (const char* control : {Names::PLAY, Names::ABOUT, Names::RATE, Names::RESUME_YES})
        ASSERT_TRUE(pressReaches(control)) << control << " on a fresh title";

    // The autopilot plays the user's seat until the second trick is on the table, so that
    // some of the user's cards have been dragged and others lie in the hands and tricks.
    eng::Node& pilotNode = world.createNode("Autopilot");
    pilotNode.dontDestroyOnLoad();
    Autopilot::Options pilot;
    pilot.user = Autopilot::User::Computer;
    pilot.think = 0.1;
    pilot.seed = 3;
    auto& autopilot = pilotNode.addComponent<Autopilot>(pilot);
    press(Names::RESUME_YES);  // the kept match stays until the table saves over it
    ASSERT_TRUE(runUntil(
        [&] {
            auto* t = world.findComponent<GamePlayScript>();
            return t && t->tricksTaken() == 1 && t->mTrickCards.size() == 2;
        },
        120));
    ASSERT_EQ(liveCards(), 32 + 1);  // the deck's cards and the table's template
    pilotNode.destroyImmediate();
    (void)autopilot;

    world.input().queueBack();
    eng::runFrames(world, clock, 1);
    press(scene::kQuitYes);
    ASSERT_TRUE(runUntil([&] { return world.activeSceneName() == "TitleScene"; }, 5));
    // The interstitial shown on the way out is closed as the user would.
    EXPECT_TRUE(HouseAdNetwork::closeInterstitial(world));
    eng::runFor(world, clock, 1.0);

    EXPECT_EQ(liveCards(), 0) << "cards of the table are left over";
    EXPECT_EQ(drawn(), fresh);
    for (const char* control : {Names::PLAY, Names::ABOUT, Names::RATE, Names::RESUME_YES})
        EXPECT_TRUE(pressReaches(control)) << control << " after leaving the table";

    press(Names::ABOUT);
    eng::runFrames(world, clock, 2);
    ASSERT_EQ(world.activeSceneName(), "AboutScene");
    EXPECT_TRUE(pressReaches(Names::ABOUT_BACK));
    EXPECT_EQ(liveCards(), 0);
}

TEST_F(LeavingTheTable, ComingBackDealsAFullFreshDeck) {
    press(Names::PLAY);
    press(first_play_names::kOriginal);
    ASSERT_TRUE(runUntil(
        [&] {
            auto* t = world.findComponent<GamePlayScript>();
            return t && t->hasPlayers() && t->player(3).getCards().size() == 4;
        },
        30));
    world.input().queueBack();
    eng::runFrames(world, clock, 1);
    press(scene::kQuitYes);
    ASSERT_TRUE(runUntil([&] { return world.activeSceneName() == "TitleScene"; }, 5));
    eng::runFrames(world, clock, 2);
    press(Names::PLAY);
    ASSERT_TRUE(runUntil(
        [&] {
            auto* t = world.findComponent<GamePlayScript>();
            return t && t->hasPlayers() && t->player(3).getCards().size() == 4;
        },
        30));
    EXPECT_EQ(liveCards(), 32 + 1);
}

}  // namespace

namespace {

// A match left at the table in its first hand: given up, and counted as abandoned, where no
// saved match can take it up again; kept for Resume (and counted only once given up on the
// title) where one can.
class LeavingAMatch : public LeavingTheTable, public ::testing::WithParamInterface<bool> {};

TEST_P(LeavingAMatch, IsCountedAsAbandonedOnlyWhereItCannotBeTakenUpAgain) {
    const bool matchesKept = GetParam();
    HandHistory history(nullptr, false);
    StatisticsFile statistics{""};
    StatisticsKeeper keeper(history, statistics, matchesKept);
    TableObservers observers;
    observers.add(history);
    observers.add(keeper);
    world.provide<TableObserver>(&observers);
    eng::Node& pilotNode = world.createNode("Autopilot");
    pilotNode.dontDestroyOnLoad();
    Autopilot::Options pilot;
    pilot.user = Autopilot::User::Computer;
    pilot.seed = 5;
    pilotNode.addComponent<Autopilot>(pilot);
    press(Names::RESUME_YES);
    ASSERT_TRUE(runUntil(
        [&] {
            auto* t = world.findComponent<GamePlayScript>();
            return t && t->tricksTaken() == 1;
        },
        120));
    pilotNode.destroyImmediate();
    world.input().queueBack();
    eng::runFrames(world, clock, 1);
    press(scene::kQuitYes);
    ASSERT_TRUE(runUntil([&] { return world.activeSceneName() == "TitleScene"; }, 5));
    const auto& levels = statistics.statistics().levels;
    const long abandoned = levels.count("classic") ? levels.at("classic").matchesAbandoned : 0;
    EXPECT_EQ(abandoned, matchesKept ? 0 : 1);
    world.provide<TableObserver>(nullptr);
}
INSTANTIATE_TEST_SUITE_P(Programs, LeavingAMatch, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "keepingMatches" : "keepingNone");
                         });

}  // namespace
