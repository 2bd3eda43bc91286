// The coordinator's start-up, banner size, banner fallbacks and once-per-run instance.
#include <memory>

#include "AdTestFixture.h"
#include "platform/Singleton.h"

namespace {

// Runs the ad coordinator on a virtual clock against two scripted networks, so nothing is answered
// until a test delivers the answer itself. The usual path is to load the title scene, step time to
// just before or after a deadline, hand over a load result, then read what the fakes recorded and
// what was logged. Start-up asks the first network for ads at once, initialises the second after
// one second, and looks at the banners again after six. Times in tests that begin already
// initialised therefore count from 1.05 seconds, not from zero.
struct ScreenCase {
    int width, height;
    float dpi;
    AdSize expected;
    const char* inchesLine;
};

// Each case gets a fresh fixture, and with it a new world, screen and networks, so no banner is
// left over from the previous size.
class BannerSizeTest : public AdFixture, public ::testing::WithParamInterface<ScreenCase> {};

// The size follows the diagonal in inches, the root of width² + height² divided by the dpi. Only a
// diagonal above 6.5 gets the 468x60 banner.
TEST_P(BannerSizeTest, DiagonalPicksTheBannerSize) {
    const ScreenCase c = GetParam();
    // The screen has to be set before start-up, because the banner is requested, with its size, in
    // the first frame.
    screen.width = c.width;
    screen.height = c.height;
    screen.dotsPerInch = c.dpi;
    startAds();
    ASSERT_EQ(primary.banners.size(), 1u);
    EXPECT_EQ(primary.lastBanner().size, c.expected);
    // A null line means the case checks the size alone.
    if (c.inchesLine) {
        EXPECT_TRUE(log.contains(c.inchesLine));
    }
}

// 250x600 at 100 dpi has a diagonal of 650 pixels, exactly 6.5 inches, and stays small; 253x600
// gives about 651.2 pixels, 6.51 inches, and turns large. A dpi of zero divides to infinity, which
// counts as large.
INSTANTIATE_TEST_SUITE_P(Diagonals, BannerSizeTest,
                         ::testing::Values(ScreenCase{250, 600, 100, AdSize{320, 50},
                                                      "Getting device inches: 6.5"},  // exactly 6.5
                                           ScreenCase{253, 600, 100, AdSize{468, 60},
                                                      nullptr},  // 6.51,
                                           ScreenCase{240, 600, 100, AdSize{320, 50}, nullptr},
                                           ScreenCase{1280, 720, 0, AdSize{468, 60},
                                                      "Getting device inches: Infinity"}));

TEST_F(AdFixture, StartUpRequestsBannerAndInterstitialThenSecondNetworkAfterOneSecond) {
    startAds();
    ASSERT_EQ(primary.banners.size(), 1u);
    FakeBannerView& banner = primary.lastBanner();
    const AdSettings defaults = AdSettings::defaults();
    EXPECT_EQ(banner.adUnitId, defaults.testBannerUnit);
    EXPECT_EQ(banner.position, AdPosition::Bottom);
    ASSERT_EQ(banner.loads.size(), 1u);
    EXPECT_FALSE(banner.loads[0].hasOptions());
    ASSERT_EQ(primary.interstitials.size(), 1u);
    EXPECT_EQ(primary.lastInterstitial().adUnitId, defaults.testInterstitialUnit);
    EXPECT_EQ(primary.lastInterstitial().loads.size(), 1u);
    EXPECT_TRUE(log.contains("banner adUnitId: " + defaults.testBannerUnit));
    EXPECT_TRUE(log.contains("Request Interstitial: " + defaults.testInterstitialUnit));

    // The second network must still be untouched at 0.9 seconds and initialised once by 1.05,
    // which brackets the one-second wait from both sides.
    eng::runFor(world, clock, 0.9);
    EXPECT_TRUE(secondary.inits.empty());
    eng::runFor(world, clock, 0.15);
    ASSERT_EQ(secondary.inits.size(), 1u);
    EXPECT_EQ(secondary.inits[0].gameId, defaults.mSecondaryGameID);
    EXPECT_TRUE(secondary.inits[0].testMode);

    secondary.deliverInitComplete();
    // Comparing whole vectors checks the order of the three loads as well as their names.
    EXPECT_EQ(secondary.loads, (std::vector<std::string>{"Banner_Android", "Interstitial_Android",
                                                         "Rewarded_Android"}));
}

TEST_F(AdFixture, ReleaseAccountsAreUsedWithoutTestAds) {
    AdSettings settings = AdSettings::defaults();
    settings.useTestAds = false;
    settings.mAndroidBannerID = "banner-unit";
    settings.mAndroidInterstitialID = "interstitial-unit";
    settings.mSecondaryGameID = "game-7";
    // The settings are provided before the scene loads, since start-up already requests ads with
    // them.
    world.provide<AdSettings>(&settings);
    startAds();
    eng::runFor(world, clock, 1.05);
    EXPECT_EQ(primary.lastBanner().adUnitId, "banner-unit");
    EXPECT_EQ(primary.lastInterstitial().adUnitId, "interstitial-unit");
    ASSERT_EQ(secondary.inits.size(), 1u);
    EXPECT_EQ(secondary.inits[0].gameId, "game-7");
    EXPECT_FALSE(secondary.inits[0].testMode);
}

TEST_F(AdFixture, FirstBannerLoadedFirstKeepsSecondBannerHiddenAndSixSecondCheckIdle) {
    AdHelper& ads = startAds();
    primary.lastBanner().deliverLoaded();
    EXPECT_TRUE(ads.primaryBannerLoaded());
    EXPECT_TRUE(log.contains("onBannerLoadedl"));
    eng::runFor(world, clock, 1.05);
    secondary.deliverInitComplete();
    // The flag is what the fake answers when asked, while the delivery is its notification. Both
    // are set here, so either route could show the second banner if the first had not loaded.
    secondary.bannerLoaded = true;
    secondary.deliverLoaded("Banner_Android");
    eng::runFor(world, clock, 6);
    EXPECT_TRUE(secondary.bannerShows.empty());
    EXPECT_TRUE(secondary.bannerPositions.empty());
    EXPECT_EQ(primary.banners.size(), 1u);
}

TEST_F(AdFixture, FirstBannerFailedThenSecondBannerPlacementShowsAtBottomCentre) {
    AdHelper& ads = startAdsInitialised();
    primary.lastBanner().deliverFailed({2, "Network error"});
    EXPECT_FALSE(ads.primaryBannerLoaded());
    EXPECT_TRUE(log.contains("OnBannerAdFailedToLoadEvent Code: 2 Message: Network error"));
    secondary.deliverLoaded("Banner_Android");
    EXPECT_EQ(secondary.bannerShows, std::vector<std::string>{"Banner_Android"});
    EXPECT_EQ(secondary.bannerPositions, std::vector<BannerPosition>{BannerPosition::BottomCenter});
}

// A late success of the first banner sets its loaded flag but must not call show on it, or two
// banners would be up together.
TEST_F(AdFixture, SecondBannerStaysWhenALaterFirstBannerLoads) {
    AdHelper& ads = startAdsInitialised();
    primary.lastBanner().deliverFailed();
    secondary.bannerLoaded = true;
    secondary.deliverLoaded("Banner_Android");
    primary.lastBanner().deliverLoaded();
    eng::runFor(world, clock, 6);
    EXPECT_TRUE(ads.primaryBannerLoaded());
    // Nothing hides the second banner, and nothing replaces the first.
    EXPECT_EQ(secondary.bannerShows.size(), 1u);
    EXPECT_EQ(primary.banners.size(), 1u);
    EXPECT_EQ(primary.lastBanner().showCalls, 0);
}

TEST_F(AdFixture, SixSecondCheckRequestsAnotherFirstBannerWhenNeitherLoaded) {
    startAdsInitialised();
    primary.lastBanner().deliverFailed();
    // 1.05 + 4.8 = 5.85 seconds, just short of the check; the next 0.3 takes the clock to 6.15,
    // just past it.
    eng::runFor(world, clock, 4.8);
    EXPECT_EQ(primary.banners.size(), 1u);
    eng::runFor(world, clock, 0.3);
    EXPECT_TRUE(log.contains("Secondary banner loaded: false"));
    EXPECT_EQ(secondary.bannerPositions, std::vector<BannerPosition>{BannerPosition::BottomCenter});
    ASSERT_EQ(primary.banners.size(), 2u);
    // The coordinator must hold the replacement, not the failed banner, or later calls would go to
    // the wrong one.
    EXPECT_EQ(AdHelper::myInstance->currentBanner().get(), primary.banners[1].get());
    EXPECT_TRUE(secondary.bannerShows.empty());
}

TEST_F(AdFixture, SixSecondCheckShowsALoadedSecondBanner) {
    startAdsInitialised();
    secondary.bannerLoaded = true;  // loaded, though its placement notification was withheld
    // The first banner has neither loaded nor failed here: the check goes by the missing success,
    // not by a reported failure.
    eng::runFor(world, clock, 5.1);
    EXPECT_EQ(secondary.bannerShows, std::vector<std::string>{"Banner_Android"});
    EXPECT_EQ(primary.banners.size(), 1u);
}

TEST_F(AdFixture, SixSecondCheckOnlyLogsWhenSecondNetworkNotInitialised) {
    startAds();
    eng::runFor(world, clock, 1.05);
    secondary.deliverInitFailed(InitializationError::InvalidArgument, "bad game id");
    EXPECT_TRUE(
        log.contains("Secondary ads initialization failed: INVALID_ARGUMENT - bad game id"));
    // A failed initialisation requests no placements, so the later check has no second banner to
    // turn to and leaves the first network alone too.
    EXPECT_TRUE(secondary.loads.empty());
    eng::runFor(world, clock, 5.1);
    EXPECT_TRUE(log.contains("Secondary ads not initialized; no secondary banner"));
    EXPECT_EQ(primary.banners.size(), 1u);
    EXPECT_TRUE(secondary.bannerPositions.empty());
}

TEST_F(AdFixture, ShowBannerFollowsWhichBannerLoaded) {
    AdHelper& ads = startAdsInitialised();
    secondary.bannerLoaded = true;
    ads.ShowBanner();
    EXPECT_EQ(secondary.bannerShows, std::vector<std::string>{"Banner_Android"});
    primary.lastBanner().deliverLoaded();
    ads.ShowBanner();
    EXPECT_EQ(primary.lastBanner().showCalls, 1);
    EXPECT_EQ(secondary.bannerShows.size(), 1u);
    // Only whole lines equal to this text are counted, one for each call, whichever banner was
    // shown.
    EXPECT_EQ(countLines("ShowBanner"), 2);
}

TEST_F(AdFixture, ReloadedSceneWithSecondCoordinatorLeavesTheFirstUntouched) {
    AdHelper& first = startAds();
    eng::Node* firstNode = &first.node();
    // Half a second leaves the one-second initialisation pending across the reload.
    eng::runFor(world, clock, 0.5);
    // The scene's builder makes another coordinator, which has to give way to the one already
    // running.
    world.loadScene("TitleScene");
    eng::runFrames(world, clock, 3);
    EXPECT_EQ(AdHelper::myInstance, &first);
    EXPECT_FALSE(firstNode->isDestroyed());
    EXPECT_EQ(eng::findSingleton<AdHelper>(world), &first);
    int helpers = 0;
    world.visit([&](eng::Node& n) { helpers += n.getComponent<AdHelper>() != nullptr; });
    EXPECT_EQ(helpers, 1);
    EXPECT_NE(world.find("TitleScreen"), nullptr);
    // No second start-up; the first one's pending initialisation still runs once.
    EXPECT_EQ(primary.banners.size(), 1u);
    EXPECT_EQ(primary.interstitials.size(), 1u);
    eng::runFor(world, clock, 1);
    EXPECT_EQ(secondary.inits.size(), 1u);
    // The surviving coordinator must still hear its own interstitial, so the reload has not cut
    // its callbacks.
    primary.lastInterstitial().deliverLoaded();
    first.ShowInterstitial();
    EXPECT_EQ(primary.lastInterstitial().shown, 1);
}

// The instance pointer is class-wide and outlives any world. Left set, it would point at a
// destroyed coordinator and be seen by the next test in the process.
TEST(AdHelperLifetime, InstanceIsClearedWhenItsWorldGoes) {
    {
        eng::World world;
        world.createNode("AdHelper").addComponent<AdHelper>();
        EXPECT_NE(AdHelper::myInstance, nullptr);
    }
    EXPECT_EQ(AdHelper::myInstance, nullptr);
}

}  // namespace
