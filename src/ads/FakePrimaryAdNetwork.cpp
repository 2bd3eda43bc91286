// The first ad network's scripted fake.
#include "ads/FakePrimaryAdNetwork.h"

#include "ads/FakeAdTimer.h"

// Plays the first ad network from scripts: the network object creates banner and interstitial
// fakes, and each call on them is recorded and then passed to answer() with a success and a
// failure callback. answer() picks one by the script and queues it on the shared timer, or drops
// both. The callbacks end in the same deliver methods a test can call by hand, which update
// `loaded` where it applies and raise the event. The network keeps a shared pointer to each fake
// it made, so the records outlast the game's own use of it.
FakeBannerView::FakeBannerView(FakePrimaryAdNetwork& network, std::string adUnit, AdSize adSize,
                               AdPosition where)
    : adUnitId(std::move(adUnit)), size(adSize), position(where), mNetwork(&network) {}

void FakeBannerView::loadAd(const AdRequest& request) {
    loads.push_back(request);
    // The queued callbacks hold a weak pointer, so a pending answer does not keep the banner alive
    // and does nothing once it is gone.
    std::weak_ptr<FakeBannerView> weak = weak_from_this();
    mNetwork->answer(
        mNetwork->bannerLoad,
        [weak] {
            if (auto self = weak.lock()) self->deliverLoaded();
        },
        [weak] {
            if (auto self = weak.lock()) self->deliverFailed();
        });
}

void FakeBannerView::deliverLoaded() {
    // A handler may drop the last outside reference to this object, so it is held until raise()
    // has returned. The flag is set first so that handlers see the new state.
    auto keep = shared_from_this();
    loaded = true;
    onAdLoaded.raise();
}

void FakeBannerView::deliverFailed(AdError error) {
    auto keep = shared_from_this();
    loaded = false;
    onAdFailedToLoad.raise(error);
}

FakeInterstitialAd::FakeInterstitialAd(FakePrimaryAdNetwork& network, std::string adUnit)
    : adUnitId(std::move(adUnit)), mNetwork(&network) {}

void FakeInterstitialAd::loadAd(const AdRequest& request) {
    loads.push_back(request);
    std::weak_ptr<FakeInterstitialAd> weak = weak_from_this();
    mNetwork->answer(
        mNetwork->interstitialLoad,
        [weak] {
            if (auto self = weak.lock()) self->deliverLoaded();
        },
        [weak] {
            if (auto self = weak.lock()) self->deliverFailed();
        });
}

void FakeInterstitialAd::show() {
    // Counted before the loaded test, so showCalls includes shows that had nothing to display;
    // `shown` does not.
    ++showCalls;
    if (!loaded) return;
    ++shown;
    // A shown interstitial is used up unless the script says otherwise. With the flag set, three
    // show() calls after one load give shown = 3; without it they give 1.
    if (!mNetwork->interstitialStaysLoaded) loaded = false;
    std::weak_ptr<FakeInterstitialAd> weak = weak_from_this();
    mNetwork->answer(
        mNetwork->interstitialOpening,
        [weak] {
            if (auto self = weak.lock()) self->deliverOpening();
        },
        [] {});
    // Opening and closing are queued separately, each with its own delay. Neither has a failure
    // event, so a Fail script runs an empty callback and the listener hears nothing.
    mNetwork->answer(
        mNetwork->interstitialClose,
        [weak] {
            if (auto self = weak.lock()) self->deliverClosed();
        },
        [] {});
}

void FakeInterstitialAd::deliverLoaded() {
    auto keep = shared_from_this();
    loaded = true;
    onAdLoaded.raise();
}

void FakeInterstitialAd::deliverFailed(AdError error) {
    auto keep = shared_from_this();
    loaded = false;
    onAdFailedToLoad.raise(error);
}

void FakeInterstitialAd::deliverOpening() {
    auto keep = shared_from_this();
    onAdOpening.raise();
}

void FakeInterstitialAd::deliverClosed() {
    auto keep = shared_from_this();  // the coordinator replaces this object while handling it
    onAdClosed.raise();
}

std::shared_ptr<PrimaryBannerView> FakePrimaryAdNetwork::createBanner(const std::string& adUnitId,
                                                                      AdSize size,
                                                                      AdPosition position) {
    banners.push_back(std::make_shared<FakeBannerView>(*this, adUnitId, size, position));
    return banners.back();
}

std::shared_ptr<PrimaryInterstitialAd> FakePrimaryAdNetwork::createInterstitial(
    const std::string& adUnitId) {
    interstitials.push_back(std::make_shared<FakeInterstitialAd>(*this, adUnitId));
    return interstitials.back();
}

int FakePrimaryAdNetwork::interstitialsShown() const {
    int n = 0;
    // Sums over replaced interstitials as well, because the list is not pruned when the game lets
    // one go.
    for (const auto& i : interstitials) n += i->shown;
    return n;
}

void FakePrimaryAdNetwork::answer(const FakeScript& script, std::function<void()> onDeliver,
                                  std::function<void()> onFail) {
    // Withhold discards both callbacks; changing the script later does not revive this call, which
    // then has to be answered through the deliver methods.
    if (script.reply == FakeReply::Withhold) return;
    FakeAdTimer::after(
        mWorld, script.delay,
        script.reply == FakeReply::Deliver ? std::move(onDeliver) : std::move(onFail));
}
