// The house network's banner view and interstitial: loads answer after the house delay.
#include "ads/HousePrimaryAds.h"

#include "ads/HouseAdNetwork.h"
#include "platform/Log.h"

namespace {
// Banner and interstitial share one load pattern: loadAd marks the object busy and hands a
// callback to the network's delay, and the callback raises either the loaded or the failed event.
// The callbacks hold weak pointers, so they do nothing once the ad object is gone; both classes
// must be owned by a shared_ptr for this to work. The banner puts up its strip on loading, while
// the interstitial waits for show.
const AdError houseNoFill{3, "No fill (house network set to fail)"};
}

HouseBannerView::HouseBannerView(HouseAdNetwork& network, std::string adUnitId, AdSize size)
    : mNetwork(&network),
      mNetworkLife(network.lifeToken()),
      mAdUnitId(std::move(adUnitId)),
      mSize(size) {}

void HouseBannerView::loadAd(const AdRequest&) {
    if (mNetworkLife.expired() || mLoading) return;
    mLoading = true;
    std::weak_ptr<HouseBannerView> weak = weak_from_this();
    mNetwork->later([weak] {
        auto self = weak.lock();  // keeps the view alive while its handlers run
        if (!self) return;
        // Cleared before the events, so a handler may call loadAd again at once. mNetwork needs no
        // life check here, since pending callbacks are dropped when the network goes first.
        self->mLoading = false;
        if (self->mNetwork->settings().housePrimaryFails) {
            self->onAdFailedToLoad.raise(houseNoFill);
            return;
        }
        self->mLoaded = true;
        self->mNetwork->showPrimaryStrip(self->mSize);
        self->onAdLoaded.raise();
    });
}

void HouseBannerView::show() {
    if (mLoaded && !mNetworkLife.expired()) mNetwork->showPrimaryStrip(mSize);
}

HouseInterstitialAd::HouseInterstitialAd(HouseAdNetwork& network, std::string adUnitId)
    : mNetwork(&network), mNetworkLife(network.lifeToken()), mAdUnitId(std::move(adUnitId)) {}

void HouseInterstitialAd::loadAd(const AdRequest&) {
    if (mNetworkLife.expired() || mLoading || mLoaded) return;
    mLoading = true;
    std::weak_ptr<HouseInterstitialAd> weak = weak_from_this();
    mNetwork->whenPanelDue([weak] {
        auto self = weak.lock();
        if (!self) return;
        self->mLoading = false;
        if (self->mNetwork->settings().housePrimaryFails) {
            self->onAdFailedToLoad.raise(houseNoFill);
            return;
        }
        self->mLoaded = true;
        self->onAdLoaded.raise();
    });
}

bool HouseInterstitialAd::isLoaded() const {
    // Loaded before the last panel of the other network closed, it waits for its turn.
    return mLoaded && !mNetworkLife.expired() && mNetwork->panelDue();
}

void HouseInterstitialAd::show() {
    if (!isLoaded()) {
        eng::Log::info("House interstitial: not loaded, nothing shown");
        return;
    }
    mLoaded = false;
    auto self = shared_from_this();
    onAdOpening.raise();
    std::weak_ptr<HouseInterstitialAd> weak = self;
    mNetwork->openPanel(true, [weak] {
        // The coordinator replaces this object while handling the close; keep it until done.
        if (auto keep = weak.lock()) keep->onAdClosed.raise();
    });
}
