// The coordinator's interstitials and rewarded ad over both networks, and its log levels.
#include <vector>

#include "AdTestFixture.h"
#include "ads/FakeAdNetworks.h"

namespace {

// Checks which network's interstitial is shown, when the closed event is raised and when a new ad
// is requested, and does the same for the rewarded ad. The first network is preferred, and the
// second is used when the first has nothing loaded. A show blocks further shows until the network
// reports a close, a completion or a failure, so the tests deliver these by hand between calls.
// The events are class-wide, so each subscription made here is dropped before its test ends. The
// last two tests run the bundled fakes, which answer by themselves.
TEST_F(AdFixture, BothInterstitialsReadyShowsTheFirstAndKeepsTheSecond) {
    AdHelper& ads = startAdsInitialised();
    primary.lastInterstitial().deliverLoaded();
    secondary.deliverLoaded("Interstitial_Android");
    ASSERT_TRUE(ads.secondaryInterstitialReady());

    ads.ShowInterstitial();
    EXPECT_EQ(primary.lastInterstitial().shown, 1);
    EXPECT_TRUE(secondary.shows.empty());
    EXPECT_TRUE(ads.secondaryInterstitialReady());
    EXPECT_TRUE(log.contains("Show Interstitial : Ad Helper"));

    // While it is up no other is shown.
    ads.ShowInterstitial();
    EXPECT_EQ(primary.lastInterstitial().shown, 1);
    EXPECT_TRUE(secondary.shows.empty());
    EXPECT_TRUE(ads.interstitialShowing());

    // Closed, the first network's next one is still loading: the next call falls back.
    primary.lastInterstitial().deliverClosed();
    EXPECT_FALSE(ads.interstitialShowing());
    ads.ShowInterstitial();
    EXPECT_EQ(secondary.shows, std::vector<std::string>{"Interstitial_Android"});
    ads.ShowInterstitial();
    EXPECT_EQ(secondary.shows.size(), 1u) << "a second one over the first";
    // The completion is what ends the second network's show; until it arrives, the call above is
    // refused even though nothing new was loaded.
    secondary.deliverShowComplete("Interstitial_Android", ShowCompletionState::Completed);
    EXPECT_FALSE(ads.interstitialShowing());
}

TEST_F(AdFixture, AFailedSecondNetworkShowLetsTheNextCallShowAgain) {
    AdHelper& ads = startAdsInitialised();
    secondary.deliverLoaded("Interstitial_Android");
    // With the first network failed, the call below can only go to the second.
    primary.lastInterstitial().deliverFailed({3, "No fill"});
    ads.ShowInterstitial();
    secondary.deliverShowFailure("Interstitial_Android", ShowError::NotReady, "not loaded");
    EXPECT_FALSE(ads.interstitialShowing());
    // A failed show clears the ready flag and starts no reload, so the placement has to be
    // reported loaded again before another show is tried.
    secondary.deliverLoaded("Interstitial_Android");
    ads.ShowInterstitial();
    EXPECT_EQ(secondary.showsOf("Interstitial_Android"), 2);
}

TEST_F(AdFixture, NothingReadyShowsNothing) {
    AdHelper& ads = startAdsInitialised();
    ads.ShowInterstitial();
    EXPECT_EQ(primary.lastInterstitial().shown, 0);
    EXPECT_TRUE(secondary.shows.empty());
    EXPECT_TRUE(log.contains("No interstitial ready"));
}

TEST_F(AdFixture, FirstNetworkCloseRaisesClosedOnceAndRequestsAnew) {
    AdHelper& ads = startAdsInitialised();
    EventCounter closed(AdHelper::onInterstitialClosed);
    primary.lastInterstitial().deliverLoaded();
    EXPECT_TRUE(log.contains("HandleInterstitialLoaded event received."));
    ads.ShowInterstitial();
    primary.lastInterstitial().deliverOpening();
    EXPECT_TRUE(log.contains("HandleInterstitialOpened event received"));
    // Opening the ad is not closing it: the event waits for the close.
    EXPECT_EQ(closed.count, 0);

    // The reference is taken before the close, because afterwards the last interstitial is the
    // replacement.
    FakeInterstitialAd& shown = primary.lastInterstitial();
    shown.deliverClosed();
    EXPECT_EQ(closed.count, 1);
    EXPECT_EQ(countLines("HandleInterstitialClosed event received"), 1);
    ASSERT_EQ(primary.interstitials.size(), 2u);
    EXPECT_EQ(ads.currentInterstitial().get(), primary.interstitials[1].get());
    EXPECT_EQ(primary.interstitials[1]->loads.size(), 1u);
    // One request comes from start-up and one from the close. The line that also names the ad unit
    // is not counted, as only whole lines match.
    EXPECT_EQ(countLines("Request Interstitial"), 2);

    // Loading and showing the replacement proves that its callbacks are connected like those of
    // the first.
    primary.lastInterstitial().deliverLoaded();
    ads.ShowInterstitial();
    EXPECT_EQ(primary.lastInterstitial().shown, 1);
}

TEST_F(AdFixture, FirstNetworkLoadFailureFallsBackOnTheSecondFromThenOn) {
    AdHelper& ads = startAdsInitialised();
    primary.lastInterstitial().deliverFailed({3, "No fill"});
    EXPECT_TRUE(log.contains("OnInterstitialFailedLoad Code: 3 Message: No fill"));
    secondary.deliverLoaded("Interstitial_Android");
    ads.ShowInterstitial();
    EXPECT_EQ(secondary.showsOf("Interstitial_Android"), 1);
    EXPECT_EQ(primary.interstitials.size(), 1u);  // no new request until a close
    EXPECT_TRUE(log.contains("Primary interstitial not loaded; secondary ready: true"));
}

TEST_F(AdFixture, SecondNetworkCompletedShowThenShowBeforeReloadFinishes) {
    AdHelper& ads = startAdsInitialised();
    EventCounter closed(AdHelper::onInterstitialClosed);
    secondary.deliverLoaded("Interstitial_Android");
    ads.ShowInterstitial();
    ASSERT_EQ(secondary.showsOf("Interstitial_Android"), 1);

    secondary.deliverShowStart("Interstitial_Android");
    secondary.deliverShowClick("Interstitial_Android");
    EXPECT_EQ(closed.count, 0);
    // A skipped interstitial still counts as closed and is loaded again, unlike a skipped rewarded
    // ad, which gives nothing.
    secondary.deliverShowComplete("Interstitial_Android", ShowCompletionState::Skipped);
    EXPECT_EQ(closed.count, 1);
    // The first load came with the initialisation, the second with the end of the show.
    EXPECT_EQ(secondary.loadsOf("Interstitial_Android"), 2);
    EXPECT_TRUE(ads.secondaryInterstitialReady());

    // The reload has not answered: the network is asked again, and its failure clears the flag.
    ads.ShowInterstitial();
    EXPECT_EQ(secondary.showsOf("Interstitial_Android"), 2);
    secondary.deliverShowFailure("Interstitial_Android", ShowError::NotReady, "not loaded");
    EXPECT_FALSE(ads.secondaryInterstitialReady());
    EXPECT_EQ(secondary.loadsOf("Interstitial_Android"), 2);  // not reloaded
    ads.ShowInterstitial();
    EXPECT_EQ(secondary.showsOf("Interstitial_Android"), 2);
    // The failed show raised no closed event, so the count stays at the one from the skipped show.
    EXPECT_EQ(closed.count, 1);
}

// Each placement has its own ready flag, and a failed load clears that one alone. The public
// rewardAdLoaded only records that a rewarded ad has loaded at some time, so it can't tell whether
// one is ready now.
TEST_F(AdFixture, FailedLoadsClearTheirOwnFlagOnly) {
    AdHelper& ads = startAdsInitialised();
    secondary.deliverLoaded("Interstitial_Android");
    secondary.deliverLoaded("Rewarded_Android");
    secondary.deliverLoadFailed("Rewarded_Android");
    EXPECT_FALSE(ads.secondaryRewardReady());
    EXPECT_TRUE(ads.secondaryInterstitialReady());
    EXPECT_TRUE(ads.rewardAdLoaded);  // never cleared
    secondary.deliverLoadFailed("Interstitial_Android");
    EXPECT_FALSE(ads.secondaryInterstitialReady());
    // The three loads are those of the initialisation; a failed load is not retried.
    EXPECT_EQ(secondary.loads.size(), 3u);
}

TEST_F(AdFixture, RewardedAdLoadsShowsAndRewardsOnlyWhenCompleted) {
    AdHelper& ads = startAdsInitialised();
    EventCounter loaded(AdHelper::onRewardAdLaoded);
    std::vector<int> rewards;
    const auto token = AdHelper::onRewardAdComplete.subscribe([&](int r) { rewards.push_back(r); });

    // Asked before anything has loaded, the call must not reach the network.
    ads.ShowRewardAd();
    EXPECT_TRUE(secondary.shows.empty());
    secondary.deliverLoaded("Rewarded_Android");
    EXPECT_EQ(loaded.count, 1);
    EXPECT_TRUE(ads.rewardAdLoaded);
    ads.ShowRewardAd();
    EXPECT_EQ(secondary.showsOf("Rewarded_Android"), 1);
    secondary.deliverShowComplete("Rewarded_Android", ShowCompletionState::Skipped);
    EXPECT_TRUE(rewards.empty());
    // A skipped rewarded ad neither pays nor reloads; the completed one below does both.
    EXPECT_EQ(secondary.loadsOf("Rewarded_Android"), 1);
    secondary.deliverShowComplete("Rewarded_Android", ShowCompletionState::Completed);
    EXPECT_EQ(rewards, std::vector<int>{1});
    EXPECT_EQ(secondary.loadsOf("Rewarded_Android"), 2);
    // The handler refers to a local vector, so it must be gone before the test returns.
    AdHelper::onRewardAdComplete.unsubscribe(token);
}

TEST_F(AdFixture, InitialisationAndPlacementLinesAreErrors) {
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    // The sink is swapped before start-up so that the initialisation line is caught, and the
    // previous one is put back before the local list goes out of scope.
    auto previous = eng::Log::setSink([&](eng::LogLevel level, const std::string& line) {
        lines.push_back({level, line});
    });
    startAdsInitialised();
    secondary.deliverLoaded("Interstitial_Android");
    eng::Log::setSink(previous);
    auto levelOf = [&](const std::string& text) {
        for (auto& [level, line] : lines)
            if (line == text) return level == eng::LogLevel::Error ? 'E' : 'I';
        // A line that was never logged gives a dash, so it can't pass for an informational one.
        return '-';
    };
    EXPECT_EQ(levelOf("OninitializationComplete: "), 'E');
    EXPECT_EQ(levelOf("placement loaded: Interstitial_Android"), 'E');
    EXPECT_EQ(levelOf("Request Interstitial"), 'I');
}

TEST_F(AdFixture, NotificationsAfterTheCoordinatorIsGoneAreDropped) {
    startAdsInitialised();
    // Holding a share keeps the ad alive after its coordinator, so a late callback can still be
    // sent from it.
    std::shared_ptr<FakeInterstitialAd> kept = primary.interstitials.back();
    AdHelper::myInstance->node().destroyImmediate();
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(AdHelper::myInstance, nullptr);
    EventCounter closed(AdHelper::onInterstitialClosed);
    kept->deliverClosed();
    // Both networks report late here. With the coordinator gone, neither may raise the event, and
    // the close must not request another ad.
    secondary.deliverShowComplete("Interstitial_Android");
    EXPECT_EQ(closed.count, 0);
    EXPECT_EQ(primary.interstitials.size(), 1u);
}

// The bundle the table and title tests use to count interstitials.
TEST(FakeAdNetworksTest, EveryShowInterstitialCallShowsOneWhenEverythingIsReady) {
    eng::World world;
    eng::VirtualClock clock;
    FakeAdNetworks fakes(world);
    world.createNode("AdHelper").addComponent<AdHelper>();
    // This passes the one-second wait for the second network and leaves the fakes time to answer
    // the loads.
    eng::runFor(world, clock, 1.5);
    // Each closes by itself in the next frame, before the next call.
    for (int i = 0; i < 3; ++i) {
        AdHelper::myInstance->ShowInterstitial();
        eng::runFrames(world, clock, 2);
    }
    EXPECT_EQ(fakes.interstitialsShown(), 3);
}

TEST(FakeAdNetworksTest, NothingReadyShowsNone) {
    eng::World world;
    eng::VirtualClock clock;
    FakeAdNetworks fakes(world, false);
    world.createNode("AdHelper").addComponent<AdHelper>();
    // Seven seconds also takes in the six-second banner check, so nothing that start-up does later
    // can make an interstitial ready.
    eng::runFor(world, clock, 7);
    AdHelper::myInstance->ShowInterstitial();
    EXPECT_EQ(fakes.interstitialsShown(), 0);
}

}  // namespace
