// The ad coordinator's start-up, banner and interstitial requests, fallbacks and notifications.
#include "ads/AdHelper.h"

#include <cmath>
#include <sstream>

#include "ads/HouseAdNetwork.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Singleton.h"
#include "platform/World.h"

// Requests a banner and an interstitial from the first network at start-up, then brings up the
// second network after a delay to fill whatever the first has not delivered. awake() must run
// before anything else here, because it sets the two network pointers that the other methods use
// unchecked. Network replies arrive as callbacks that only update flags, show a waiting banner,
// raise events or request the next ad. The Show methods read those flags to pick a network, and
// the caller gets no result back.
thread_local AdHelper* AdHelper::myInstance = nullptr;
thread_local eng::Event<> AdHelper::onInterstitialClosed;
thread_local eng::Event<> AdHelper::onRewardAdLaoded;
thread_local eng::Event<int> AdHelper::onRewardAdComplete;

namespace {

const char* yesNo(bool b) {
    return b ? "true" : "false";
}

// A stream would print an infinite value as "inf"; finite values keep the stream's default six
// significant digits, so a diagonal of 4.589390 is logged as 4.58939.
std::string formatFloat(float f) {
    if (std::isinf(f)) return "Infinity";
    std::ostringstream out;
    out << f;
    return out.str();
}

}  // namespace

// Overwrites all six fields, so a value set by hand beforehand is lost. The house-network options
// of AdSettings are not kept here.
void AdHelper::applySettings(const AdSettings& s) {
    useTestAds = s.useTestAds;
    mAndroidBannerID = s.mAndroidBannerID;
    mAndroidInterstitialID = s.mAndroidInterstitialID;
    mSecondaryGameID = s.mSecondaryGameID;
    testBannerUnit = s.testBannerUnit;
    testInterstitialUnit = s.testInterstitialUnit;
}

AdHelper::AdHelper() {
    const AdSettings* provided = eng::World::current().service<AdSettings>();
    applySettings(provided ? *provided : AdSettings::defaults());
}

AdHelper::AdHelper(const AdSettings& settings) {
    applySettings(settings);
}

void AdHelper::awake() {
    // A copy brought along by a reloaded scene takes no part: its node goes at the end of the
    // frame.
    if (!eng::claimSingleton(*this, eng::DuplicatePolicy::DestroyAtEndOfFrame)) return;
    myInstance = this;

    // Each network is looked up separately, so one provided service can work beside the house
    // network. Past this block neither pointer is null; a duplicate that returned above keeps both
    // null.
    mPrimary = world().service<PrimaryAdNetwork>();
    mSecondary = world().service<SecondaryAdNetwork>();
    if (!mPrimary || !mSecondary) {
        HouseAdNetwork& house =
            eng::singletonInstance<HouseAdNetwork>(world(), HouseAdNetwork::NODE_NAME);
        if (!mPrimary) mPrimary = &house;
        if (!mSecondary) mSecondary = &house;
    }
}

// The check matters beyond avoiding double requests: a duplicate left awake() before its network
// pointers were set, so RequestBanner() would go through a null mPrimary.
void AdHelper::start() {
    // A copy whose node is about to go may still be started in the frame after a scene load.
    if (eng::findSingleton<AdHelper>(world()) != this) return;
    RequestBanner();
    RequestInterstitial();
    invoke(&AdHelper::InitSecondaryAds, 1.0);
}

// A duplicate is destroyed too, while the live coordinator goes on, so the static pointer is
// cleared only when it refers to this object.
void AdHelper::onDestroy() {
    if (myInstance == this) myInstance = nullptr;
    eng::releaseSingleton(*this);
}

void AdHelper::InitSecondaryAds() {
    eng::Log::info(std::string("InitSecondaryAds useTestAds: ") + yesNo(useTestAds));
    mSecondary->initialize(mSecondaryGameID, useTestAds, this);
    invoke(&AdHelper::showSecondaryBannerAd, 5.0);
}

// Loading waits for this reply. Each of the three placements answers on its own through
// onAdLoaded() or onAdFailedToLoad().
void AdHelper::onInitializationComplete() {
    eng::Log::error("OninitializationComplete: ");
    mSecondary->load(BANNER_PLACEMENT, this);
    mSecondary->load(INTERSTITIAL_PLACEMENT, this);
    mSecondary->load(REWARDED_PLACEMENT, this);
}

void AdHelper::onInitializationFailed(InitializationError error, const std::string& message) {
    eng::Log::info("Secondary ads initialization failed: " + toString(error) + " - " + message);
}

// Pixels divided by dots per inch give each side in inches, and Pythagoras gives the diagonal. For
// example, 1080 x 1920 at 480 dpi is 2.25 x 4 inches, so about 4.59, under the 6.5 threshold; 1600
// x 2560 at 320 dpi is 5 x 8, so about 9.43, over it.
float AdHelper::DeviceDiagonalSizeInInches() {
    const eng::Screen& screen = eng::World::current().screen();
    const float w = static_cast<float>(screen.widthPx());
    const float h = static_cast<float>(screen.heightPx());
    const float d = screen.dpi();
    // 0 dpi gives an infinite diagonal: the larger banner.
    const float wi = w / d;
    const float hi = h / d;
    const float inches = std::sqrt(wi * wi + hi * hi);
    eng::Log::info("Getting device inches: " + formatFloat(inches));
    return inches;
}

AdRequest AdHelper::createAdRequest() const {
    return AdRequest{};
}

void AdHelper::RequestBanner() {
    // A new request starts as not loaded, so until it answers the second network's banner may take
    // the place. If no view is created, the flag simply stays false.
    mPrimaryBannerLoaded = false;
    const std::string adUnitId = useTestAds ? testBannerUnit : mAndroidBannerID;
    const AdSize size = DeviceDiagonalSizeInInches() > BANNER_SIZE_THRESHOLD_INCHES
                            ? AdSize::fullBanner()
                            : AdSize::standardBanner();
    eng::Log::info("banner adUnitId: " + adUnitId);
    bannerView = mPrimary->createBanner(adUnitId, size, AdPosition::Bottom);
    if (!bannerView) return;
    // The handlers are attached before loadAd(), since a network may answer from inside that call
    // and the reply would otherwise be missed.
    bannerView->onAdLoaded.subscribe(guarded<>([this] {
        mPrimaryBannerLoaded = true;
        eng::Log::info("onBannerLoadedl");
    }));
    bannerView->onAdFailedToLoad.subscribe(guarded<const AdError&>([this](const AdError& error) {
        mPrimaryBannerLoaded = false;
        eng::Log::info("OnBannerAdFailedToLoadEvent " + error.toString());
    }));
    bannerView->loadAd(createAdRequest());
}

// One late look at the banner place. A loaded first-network banner wins; otherwise the second
// network's is shown if it is there, and if not the first network is asked again. A second-network
// banner that loads later is still shown by onAdLoaded().
void AdHelper::showSecondaryBannerAd() {
    if (mPrimaryBannerLoaded) return;
    if (!mSecondary->isInitialized()) {
        eng::Log::info("Secondary ads not initialized; no secondary banner");
        return;
    }
    const bool loaded = mSecondary->isBannerLoaded();
    eng::Log::info(std::string("Secondary banner loaded: ") + yesNo(loaded));
    mSecondary->setBannerPosition(BannerPosition::BottomCenter);
    if (loaded)
        mSecondary->showBanner(BANNER_PLACEMENT);
    else
        RequestBanner();
}

void AdHelper::onAdLoaded(const std::string& placement) {
    eng::Log::error("placement loaded: " + placement);
    if (placement == INTERSTITIAL_PLACEMENT) {
        mSecondaryInterstitialReady = true;
    } else if (placement == BANNER_PLACEMENT) {
        if (!mPrimaryBannerLoaded) {
            eng::Log::info("Primary banner not loaded; showing the secondary banner");
            mSecondary->setBannerPosition(BannerPosition::BottomCenter);
            mSecondary->showBanner(BANNER_PLACEMENT);
        }
    } else if (placement == REWARDED_PLACEMENT) {
        // Both flags are set before the event is raised, so a subscriber may call ShowRewardAd()
        // straight from its handler.
        mSecondaryRewardReady = true;
        rewardAdLoaded = true;
        onRewardAdLaoded.raise();
    }
}

// A failed banner needs no flag here, because the banner methods ask the network itself through
// isBannerLoaded().
void AdHelper::onAdFailedToLoad(const std::string& placement, LoadError, const std::string&) {
    if (placement == INTERSTITIAL_PLACEMENT) mSecondaryInterstitialReady = false;
    if (placement == REWARDED_PLACEMENT) mSecondaryRewardReady = false;
}

void AdHelper::onShowFailure(const std::string& placement, ShowError, const std::string&) {
    if (placement == INTERSTITIAL_PLACEMENT) {
        mSecondaryInterstitialReady = false;
        // Without this reset, ShowInterstitial() would take the failed ad as still on screen and
        // refuse every later call.
        mInterstitialShowing = false;
    }
    if (placement == REWARDED_PLACEMENT) mSecondaryRewardReady = false;
}

void AdHelper::onShowStart(const std::string&) {}

void AdHelper::onShowClick(const std::string&) {}

void AdHelper::onShowComplete(const std::string& placement, ShowCompletionState state) {
    eng::Log::info("OnShowComplete: " + placement + " " + toString(state));
    // For an interstitial any completion state counts as closed, so a skipped one also lets the
    // game go on. The reward below is given only for Completed.
    if (placement == INTERSTITIAL_PLACEMENT) {
        eng::Log::info("Secondary interstitial closed");
        // Cleared before the event, so that a subscriber which asks for another interstitial is
        // not turned away by the one that just closed.
        mInterstitialShowing = false;
        onInterstitialClosed.raise();
        mSecondary->load(INTERSTITIAL_PLACEMENT, this);
    } else if (placement == REWARDED_PLACEMENT && state == ShowCompletionState::Completed) {
        onRewardAdComplete.raise(1);
        mSecondary->load(REWARDED_PLACEMENT, this);
    }
}

// Called from start() and again each time the first network's interstitial closes, so the next one
// is loading well before it is asked for. When no ad object is created, ShowInterstitial() relies
// on the second network.
void AdHelper::RequestInterstitial() {
    eng::Log::info("Request Interstitial");
    const std::string adUnitId = useTestAds ? testInterstitialUnit : mAndroidInterstitialID;
    eng::Log::info("Request Interstitial: " + adUnitId);
    interstitial = mPrimary->createInterstitial(adUnitId);
    if (!interstitial) return;
    interstitial->onAdLoaded.subscribe(
        guarded<>([] { eng::Log::info("HandleInterstitialLoaded event received."); }));
    interstitial->onAdFailedToLoad.subscribe(guarded<const AdError&>([](const AdError& error) {
        eng::Log::info("OnInterstitialFailedLoad " + error.toString());
    }));
    interstitial->onAdOpening.subscribe(
        guarded<>([] { eng::Log::info("HandleInterstitialOpened event received"); }));
    interstitial->onAdClosed.subscribe(guarded<>([this] {
        eng::Log::info("HandleInterstitialClosed event received");
        mInterstitialShowing = false;
        onInterstitialClosed.raise();
        RequestInterstitial();
    }));
    interstitial->loadAd(createAdRequest());
}

void AdHelper::ShowInterstitial() {
    eng::Log::info("Show Interstitial : Ad Helper");
    // One at a time: a second one over the first would only make the user close two.
    if (mInterstitialShowing) {
        eng::Log::info("An interstitial is showing already");
        return;
    }
    if (interstitial && interstitial->isLoaded()) {
        // Set before show(), because a network may report the close from inside that call; setting
        // it afterwards would leave the flag true with nothing on screen.
        mInterstitialShowing = true;
        interstitial->show();
        return;
    }
    if (interstitial)
        eng::Log::info(std::string("Primary interstitial not loaded; secondary ready: ") +
                       yesNo(mSecondaryInterstitialReady));
    else
        eng::Log::info("No primary interstitial requested");
    if (mSecondaryInterstitialReady) {
        eng::Log::info("Showing the secondary interstitial");
        mInterstitialShowing = true;
        mSecondary->show(INTERSTITIAL_PLACEMENT, this);
    } else {
        eng::Log::info("No interstitial ready");
    }
}

void AdHelper::ShowRewardAd() {
    eng::Log::info("ShowRewardAd ");
    if (mSecondaryRewardReady) mSecondary->show(REWARDED_PLACEMENT, this);
}

void AdHelper::ShowBanner() {
    // A view exists only after RequestBanner() has run, which also means awake() has set both
    // networks, so mSecondary can be used below.
    if (!bannerView) return;
    eng::Log::info("ShowBanner");
    if (mPrimaryBannerLoaded) {
        bannerView->show();
        return;
    }
    mSecondary->setBannerPosition(BannerPosition::BottomCenter);
    if (mSecondary->isBannerLoaded())
        mSecondary->showBanner(BANNER_PLACEMENT);
    else
        eng::Log::info("No banner loaded to show");
}
