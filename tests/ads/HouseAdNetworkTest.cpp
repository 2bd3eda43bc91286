// The offline house network: its load delay, its failure settings, its banner strips and the
// interstitial panel with the close button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdHelper.h"
#include "ads/HouseAdNetwork.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Singleton.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

class HouseFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        settings = AdSettings::defaults();
        settings.housePanelInterval = 0;  // a panel for every request, but where tested
        world.provide<AdSettings>(&settings);
        world.registerScene(
            "TitleScene", [](eng::World& w) { w.createNode("AdHelper").addComponent<AdHelper>(); });
        world.registerScene("GameScene", [](eng::World& w) {
            // A table-wide collider under everything, as the game scene has.
            eng::Node& table = w.createNode("Table");
            auto& sprite = table.addComponent<eng::Sprite>();
            sprite.size = {10, 2};
            table.addComponent<eng::Collider>().size = {10, 2};
            w.createNode("AdHelper").addComponent<AdHelper>();
        });
    }
    AdHelper& start() {
        world.loadSceneNow("TitleScene");
        eng::runFrames(world, clock, 1);
        return *AdHelper::myInstance;
    }
    eng::Node* houseNode(const char* name) {
        auto* net = eng::findSingleton<HouseAdNetwork>(world);
        return net ? net->node().child(name) : nullptr;
    }
    // Lowest and highest world y of every widget below `n`.
    static void verticalExtent(const eng::Node& n, float& lo, float& hi) {
        for (auto& c : n.components())
            if (auto* w = dynamic_cast<eng::Widget*>(c.get())) {
                const float y = n.position().y, half = w->size.y * n.lossyScale().y / 2;
                lo = std::min(lo, y - half);
                hi = std::max(hi, y + half);
            }
        for (eng::Node* child : n.children()) verticalExtent(*child, lo, hi);
    }

    // Declared before the world so that it is destroyed after it, as the world keeps its address.
    AdSettings settings;
    eng::World world;
    eng::VirtualClock clock;
    eng::LogCapture log;
};

// A banner chosen for a wide window, which then turns tall: the strip shrinks to the window's
// width and stays on its bottom edge.
TEST_F(HouseFixture, TheBannerFitsAWindowThatTurnedNarrow) {
    settings.houseLoadDelay = 0;
    start();
    eng::runFor(world, clock, 0.1);
    eng::Node* strip = houseNode(house::BANNER_NODE);
    ASSERT_NE(strip, nullptr);
    eng::FakeScreen tall;
    tall.width = 300;
    tall.height = 960;
    world.setScreen(&tall);
    world.setView({3.2f, 9.0f / 16});
    eng::runFrames(world, clock, 2);
    // 3.2 x 300 / 960 gives a view exactly 1 unit wide. Its height of 3.2 is centred on zero,
    // which puts the bottom edge at -1.6.
    const float viewWidth = 3.2f * 300 / 960;
    const eng::Vec2 size = strip->getComponent<eng::Sprite>()->size;
    EXPECT_LE(size.x * strip->lossyScale().x, viewWidth + 1e-4f);
    EXPECT_NEAR(strip->position().y - size.y * strip->lossyScale().y / 2, -1.6f, 1e-4f);
    // The tall screen is a local while the world belongs to the fixture, so the world must let go
    // of it before the test returns.
    world.setScreen(nullptr);
}

TEST_F(HouseFixture, LoadsAnswerAfterTheDelayAndTheBannerSitsInTheBottomStrip) {
    settings.houseLoadDelay = 0.5;
    AdHelper& ads = start();
    // 0.4 seconds is short of the half-second delay, and the 0.2 below takes the clock past it.
    eng::runFor(world, clock, 0.4);
    EXPECT_FALSE(ads.primaryBannerLoaded());
    EXPECT_EQ(houseNode(house::BANNER_NODE), nullptr);
    EXPECT_FALSE(ads.currentInterstitial()->isLoaded());
    eng::runFor(world, clock, 0.2);
    EXPECT_TRUE(ads.primaryBannerLoaded());
    EXPECT_TRUE(ads.currentInterstitial()->isLoaded());
    eng::Node* strip = houseNode(house::BANNER_NODE);
    ASSERT_NE(strip, nullptr);
    float lo = 10, hi = -10;
    verticalExtent(*strip, lo, hi);
    EXPECT_NEAR(lo, -1.0f, 1e-4);
    // A banner 60 pixels high on a 720-pixel screen takes 2 x 60 / 720 = 0.167 of the 2 units of
    // height, so its top may reach about -0.833.
    EXPECT_LE(hi, -1.0f + 2.0f * 60 / 720 + 1e-4);
    // The strip survives a scene load and the second network's banner never shows.
    world.loadScene("GameScene");
    // Seven seconds takes in the six-second check, which must find the first banner loaded and
    // leave the second alone.
    eng::runFor(world, clock, 7);
    EXPECT_FALSE(strip->isDestroyed());
    EXPECT_EQ(houseNode(house::SECONDARY_BANNER_NODE), nullptr);
}

TEST_F(HouseFixture, FailingFirstNetworkFallsBackOnTheSecondBannerAndInterstitial) {
    settings.housePrimaryFails = true;
    AdHelper& ads = start();
    // Long enough for the second network's initialisation at one second and for its loads to
    // answer after that.
    eng::runFor(world, clock, 2.5);
    EXPECT_FALSE(ads.primaryBannerLoaded());
    EXPECT_TRUE(log.contains(
        "OnBannerAdFailedToLoadEvent Code: 3 Message: No fill (house network set to fail)"));
    EXPECT_EQ(houseNode(house::BANNER_NODE), nullptr);
    EXPECT_NE(houseNode(house::SECONDARY_BANNER_NODE), nullptr);
    ASSERT_TRUE(ads.secondaryInterstitialReady());
    ads.ShowInterstitial();
    EXPECT_TRUE(HouseAdNetwork::isInterstitialShowing(world));
}

TEST_F(HouseFixture, BothNetworksFailingShowsNothing) {
    settings.housePrimaryFails = true;
    settings.houseSecondaryFails = true;
    AdHelper& ads = start();
    eng::runFor(world, clock, 7);
    EXPECT_FALSE(ads.secondaryInterstitialReady());
    // The 6-second check asked the first network again; it failed again.
    EXPECT_TRUE(log.contains("Secondary banner loaded: false"));
    // One request comes from start-up and one from the check; a second failure starts no third.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(),
                         "banner adUnitId: " + settings.testBannerUnit),
              2);
    ads.ShowInterstitial();
    EXPECT_FALSE(HouseAdNetwork::isInterstitialShowing(world));
    EXPECT_EQ(houseNode(house::SECONDARY_BANNER_NODE), nullptr);
}

TEST_F(HouseFixture, CloseButtonRaisesClosedAndANewInterstitialLoads) {
    AdHelper& ads = start();
    // At one second the first network's ad has loaded, so the call below uses that one.
    eng::runFor(world, clock, 1);
    int closed = 0;
    const auto token = AdHelper::onInterstitialClosed.subscribe([&] { ++closed; });
    ads.ShowInterstitial();
    ASSERT_TRUE(HouseAdNetwork::isInterstitialShowing(world));
    EXPECT_NE(world.find(house::CLOSE_BUTTON_NODE), nullptr);
    EXPECT_TRUE(log.contains("HandleInterstitialOpened event received"));
    // An ad is used up as soon as it is shown, not when it is closed.
    EXPECT_FALSE(ads.currentInterstitial()->isLoaded());

    ASSERT_TRUE(HouseAdNetwork::closeInterstitial(world));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(HouseAdNetwork::isInterstitialShowing(world));
    EXPECT_EQ(world.find(house::CLOSE_BUTTON_NODE), nullptr);
    // With no panel left, closing reports false and raises no second event.
    EXPECT_FALSE(HouseAdNetwork::closeInterstitial(world));
    EXPECT_EQ(closed, 1);
    eng::runFor(world, clock, 0.6);
    EXPECT_TRUE(ads.currentInterstitial()->isLoaded());
    // The handler refers to a local counter, and the event outlives this test.
    AdHelper::onInterstitialClosed.unsubscribe(token);
}

TEST_F(HouseFixture, PressOnTheCloseButtonReachesItAboveTheTable) {
    start();
    world.loadScene("GameScene");
    eng::runFor(world, clock, 2.5);
    AdHelper::myInstance->ShowInterstitial();
    eng::Button* close = HouseAdNetwork::findInterstitialClose(world);
    ASSERT_NE(close, nullptr);
    const eng::Vec3 at = close->node().position();
    // The button's place is turned into pixels so that the press takes the same way through input
    // and hit testing as a real touch.
    const eng::Vec2 px = world.worldToScreen({at.x, at.y});
    EXPECT_EQ(&world.hitTest({at.x, at.y})->node(), &close->node());
    // Elsewhere the veil takes the touch, not the table.
    EXPECT_NE(&world.hitTest({0.9f, 0.9f})->node(), world.find("Table"));
    // Press and release are queued in separate frames, so the button sees the touch begin before
    // it ends.
    world.input().queuePointer({1, eng::PointerPhase::Down, px});
    eng::runFrames(world, clock, 1);
    world.input().queuePointer({1, eng::PointerPhase::Up, px});
    eng::runFrames(world, clock, 1);
    EXPECT_FALSE(HouseAdNetwork::isInterstitialShowing(world));
}

TEST_F(HouseFixture, OnePanelAtATimeThenTheOtherNetworksAfterTheClose) {
    AdHelper& ads = start();
    // Both networks need an ad ready here, and the second starts loading only after its
    // initialisation at one second.
    eng::runFor(world, clock, 2.5);
    auto panels = [&] {
        int count = 0;
        world.visit([&](eng::Node& n) { count += n.name() == house::INTERSTITIAL_NODE; });
        return count;
    };
    ads.ShowInterstitial();  // first network
    ads.ShowInterstitial();  // one is up: nothing more
    EXPECT_EQ(panels(), 1);
    EXPECT_TRUE(HouseAdNetwork::closeInterstitial(world));
    EXPECT_EQ(panels(), 0);
    // No frame has run since the close, so the first network's new request can't have been
    // answered yet.
    ads.ShowInterstitial();  // the first is used up: the second network's
    EXPECT_EQ(panels(), 1);
    EXPECT_TRUE(HouseAdNetwork::closeInterstitial(world));
    EXPECT_FALSE(HouseAdNetwork::closeInterstitial(world));
}

// A full-screen panel, of either network, is ready at most once every ten minutes of play
// (the default): not before ten minutes from the start, then not before ten minutes after the
// last one closed; asked at the start of every hand, one comes at the first hand after that.
class HousePanelInterval : public HouseFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(HousePanelInterval, APanelIsReadyAtMostOnceEveryTenMinutesOfPlay) {
    settings.housePanelInterval = AdSettings::defaults().housePanelInterval;
    ASSERT_EQ(settings.housePanelInterval, 600);
    settings.housePrimaryFails = GetParam();  // the second network's panels alone
    AdHelper& ads = start();
    std::vector<double> shownAt;
    for (int hand = 0; hand < 30; ++hand) {  // a hand every 90 s: 45 minutes of play
        eng::runFor(world, clock, 90);
        ads.ShowInterstitial();
        if (!HouseAdNetwork::isInterstitialShowing(world)) continue;
        shownAt.push_back(world.time());
        eng::runFor(world, clock, 5);  // read for a while, then closed
        ASSERT_TRUE(HouseAdNetwork::closeInterstitial(world));
    }
    ASSERT_EQ(shownAt.size(), 4u);
    EXPECT_GE(shownAt[0], 600);
    for (std::size_t i = 1; i < shownAt.size(); ++i) {
        EXPECT_GE(shownAt[i] - shownAt[i - 1], 605) << "panel " << i;
        EXPECT_LE(shownAt[i] - shownAt[i - 1], 605 + 90) << "panel " << i;
    }
}
INSTANTIATE_TEST_SUITE_P(Networks, HousePanelInterval, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "secondOnly" : "both");
                         });

}  // namespace

namespace {

// The widest world x reached by any widget below `n` (half widths included).
float horizontalReach(const eng::Node& n) {
    float reach = 0;
    // The distance is taken from x = 0, so the reach can be compared with half the screen's width
    // only while the view is centred there.
    for (auto& c : n.components())
        if (auto* w = dynamic_cast<eng::Widget*>(c.get()))
            reach = std::max(reach, std::abs(n.position().x) + w->size.x * n.lossyScale().x / 2);
    for (eng::Node* child : n.children()) reach = std::max(reach, horizontalReach(*child));
    return reach;
}

TEST(HousePanel, FitsTheWidthOfANarrowScreen) {
    // The half widths are 1280 / 720 = 1.78 units for the wide screen and 540 / 960 = 0.56 for the
    // tall one, where a panel of fixed width would be likeliest to stick out.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{540, 960}}) {
        eng::World world;
        eng::FakeScreen screen;
        screen.width = width;
        screen.height = height;
        world.setScreen(&screen);
        eng::Node& root = world.createNode("ui");
        root.addComponent<eng::UIRoot>();
        eng::Node& panel = house::buildInterstitialPanel(
            root, float(width) / float(height), 0, {}, {"Twenty-nine", "house", {"a tip"}}, [] {});
        const float halfScreenWidth = float(width) / float(height);  // world units: height is 2
        // Only the child named panel is measured; whatever else hangs below the returned node is
        // left out.
        EXPECT_LE(horizontalReach(*panel.child("panel")), halfScreenWidth)
            << width << "x" << height;
    }
}

}  // namespace
