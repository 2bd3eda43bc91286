// The house network's first-network objects: a banner view and an interstitial.
#pragma once
#include <memory>
#include <string>

#include "ads/PrimaryAdNetwork.h"

class HouseAdNetwork;

class HouseBannerView : public PrimaryBannerView,
                        public std::enable_shared_from_this<HouseBannerView> {
  public:
    HouseBannerView(HouseAdNetwork& network, std::string adUnitId, AdSize size);
    void loadAd(const AdRequest& request) override;
    void show() override;
    bool isLoaded() const { return mLoaded; }

  private:
    HouseAdNetwork* mNetwork;
    std::weak_ptr<void> mNetworkLife;
    std::string mAdUnitId;
    AdSize mSize;
    bool mLoading = false;
    bool mLoaded = false;
};

class HouseInterstitialAd : public PrimaryInterstitialAd,
                            public std::enable_shared_from_this<HouseInterstitialAd> {
  public:
    HouseInterstitialAd(HouseAdNetwork& network, std::string adUnitId);
    void loadAd(const AdRequest& request) override;
    bool isLoaded() const override;
    // Shows once: a shown interstitial is used up, as a real one is.
    void show() override;

  private:
    HouseAdNetwork* mNetwork;
    std::weak_ptr<void> mNetworkLife;
    std::string mAdUnitId;
    bool mLoading = false;
    bool mLoaded = false;
};
