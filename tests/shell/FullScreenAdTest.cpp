// A full-screen advertisement over the table and the title: drawn above everything, taking
// every touch and the back key while it is up, and never two at once.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/AdSettings.h"
#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdViews.h"
#include "interaction/QuitDialog.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "shell/FirstPlayPanel.h"
#include "shell/Scenes.h"
#include "shell/TitleSceneNames.h"
#include "table/Autopilot.h"
#include "table/GamePlayScript.h"
#include "table/GameSceneNames.h"

namespace {

using Names = TitleSceneNames;
using Stack = std::pair<int, int>;  // (layer, depth): what is drawn and touched later

bool under(const eng::Node* n, const eng::Node* ancestor) {
    for (; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

class FullScreenAd : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Log::setQuiet(true);
        world.random().seed(11);
        ads.housePanelInterval = 0;  // a panel for every request
        world.provide<AdSettings>(&ads);
        registerAllScenes(world);
        world.loadSceneNow("TitleScene");
        eng::runFor(world, clock, 1.5);  // the house network's interstitials have loaded
    }
    void TearDown() override { eng::Log::setQuiet(false); }
    AdSettings ads = AdSettings::defaults();

    int panelsUp() {
        int count = 0;
        world.visit([&](eng::Node& n) {
            count += n.name() == house::INTERSTITIAL_NODE && n.activeInHierarchy();
        });
        return count;
    }
    eng::Node* panel() { return world.find(house::INTERSTITIAL_NODE); }
    // The lowest and the highest place in the stack of the drawn widgets under `root` (or,
    // without a root, of everything that is not under `except`).
    std::pair<Stack, Stack> stackSpan(const eng::Node* root, const eng::Node* except = nullptr) {
        Stack low{1 << 30, 0}, high{-1, 0};
        world.visit([&](eng::Node& n) {
            if (!n.activeInHierarchy()) return;
            if (root ? !under(&n, root) : under(&n, except)) return;
            for (const auto& c : n.components())
                if (auto* w = dynamic_cast<const eng::Widget*>(c.get()); w && w->isDrawn()) {
                    const Stack s{world.stackLayer(n), w->depth};
                    low = std::min(low, s);
                    high = std::max(high, s);
                }
        });
        return {low, high};
    }
    const eng::Node* touched(eng::Vec3 at) {
        const eng::Collider* hit = world.hitTest({at.x, at.y});
        return hit ? &hit->node() : nullptr;
    }

    eng::World world;
    eng::VirtualClock clock{1.0 / 60.0, true};
};

TEST_F(FullScreenAd, TheInterstitialBeforeTheSecondHandLiesOverTheWholeTableAndTakesItsInput) {
    eng::Node& pilotNode = world.createNode("Autopilot");
    pilotNode.dontDestroyOnLoad();
    Autopilot::Options pilot;
    pilot.user = Autopilot::User::Computer;
    pilot.think = 0.1;
    pilot.seed = 5;
    pilotNode.addComponent<Autopilot>(pilot).pressWhenShown = {first_play_names::kOriginal,
                                                               Names::PLAY};
    ASSERT_TRUE(eng::runUntil(
        world, clock, [&] { return panelsUp() > 0; }, 400))
        << "no interstitial before the second hand";
    pilotNode.destroyImmediate();
    // Let the deal of the new hand get under way beneath it.
    eng::runFor(world, clock, 3);
    ASSERT_EQ(panelsUp(), 1);
    GamePlayScript* table = world.findComponent<GamePlayScript>();
    ASSERT_NE(table, nullptr);

    const auto [adLow, adHigh] = stackSpan(panel());
    const auto [restLow, restHigh] = stackSpan(nullptr, panel());
    EXPECT_LT(restHigh, adLow) << "something is drawn over the interstitial";
    (void)adHigh;
    (void)restLow;

    // Touches on the user's cards, the help button and a seat's name reach the ad.
    std::vector<const eng::Node*> targets;
    for (eng::Node* card : table->player(0).getCards()) targets.push_back(card);
    targets.push_back(world.find(scene::kHelpButton));
    targets.push_back(world.find(scene::kBackButton));
    for (const eng::Node* target : targets) {
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(under(touched(target->position()), panel())) << target->name();
    }

    // The back key closes the ad; it does not open the table's quit dialog under it.
    world.input().queueBack();
    eng::runFrames(world, clock, 2);
    EXPECT_FALSE(table->node().getComponent<QuitDialog>()->isShowing());
    EXPECT_EQ(panelsUp(), 0);

    // Closed, the table has its input again.
    world.input().queueBack();
    eng::runFrames(world, clock, 2);
    EXPECT_TRUE(table->node().getComponent<QuitDialog>()->isShowing());
}

TEST_F(FullScreenAd, LeavingTheTableShowsTheAdOverEveryCard) {
    world.find(Names::PLAY)->getComponent<eng::Button>()->click();
    world.find(first_play_names::kOriginal)->getComponent<eng::Button>()->click();
    ASSERT_TRUE(eng::runUntil(
        world, clock,
        [&] {
            auto* t = world.findComponent<GamePlayScript>();
            return t && t->hasPlayers() && t->player(0).getCards().size() == 4;
        },
        30));
    world.input().queueBack();
    eng::runFrames(world, clock, 1);
    world.find(scene::kQuitYes)->getComponent<eng::Button>()->click();
    ASSERT_TRUE(eng::runUntil(
        world, clock, [&] { return panelsUp() > 0; }, 5));
    ASSERT_NE(world.find(scene::kGameScreen), nullptr) << "the table went before the ad came";
    const auto [adLow, adHigh] = stackSpan(panel());
    const auto [restLow, restHigh] = stackSpan(nullptr, panel());
    EXPECT_LT(restHigh, adLow) << "something is drawn over the interstitial";
    (void)adHigh;
    (void)restLow;
}

TEST_F(FullScreenAd, TwoBackPressesOnTheTitlePutUpOneAd) {
    world.input().queueBack();
    eng::runFor(world, clock, 0.3);
    world.input().queueBack();
    eng::runFor(world, clock, 2.0);
    EXPECT_EQ(panelsUp(), 1);
    EXPECT_TRUE(world.find(Names::QUIT_PANEL)->activeInHierarchy());
    ASSERT_TRUE(HouseAdNetwork::closeInterstitial(world));
    eng::runFrames(world, clock, 2);
    EXPECT_EQ(panelsUp(), 0);
    EXPECT_TRUE(world.find(Names::QUIT_PANEL)->activeInHierarchy());

    // Once it is closed the next request shows one again.
    world.input().queueBack();  // hides the dialog
    eng::runFrames(world, clock, 2);
    world.input().queueBack();
    eng::runFor(world, clock, 2.0);
    EXPECT_EQ(panelsUp(), 1);
}

}  // namespace
