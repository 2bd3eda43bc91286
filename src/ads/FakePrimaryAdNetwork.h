// Scripted stand-in for the first ad network: records every call; each notification can be
// delivered, delayed, failed or withheld, by script or by hand.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/FakeScript.h"
#include "ads/PrimaryAdNetwork.h"
#include "platform/World.h"

class FakePrimaryAdNetwork;

class FakeBannerView : public PrimaryBannerView,
                       public std::enable_shared_from_this<FakeBannerView> {
  public:
    FakeBannerView(FakePrimaryAdNetwork& network, std::string adUnit, AdSize adSize,
                   AdPosition where);
    void loadAd(const AdRequest& request) override;
    void show() override { ++showCalls; }

    // By hand (also used by the scripts).
    void deliverLoaded();
    void deliverFailed(AdError error = {3, "No fill"});

    std::string adUnitId;
    AdSize size;
    AdPosition position;
    std::vector<AdRequest> loads;
    int showCalls = 0;
    bool loaded = false;

  private:
    FakePrimaryAdNetwork* mNetwork;
};

class FakeInterstitialAd : public PrimaryInterstitialAd,
                           public std::enable_shared_from_this<FakeInterstitialAd> {
  public:
    FakeInterstitialAd(FakePrimaryAdNetwork& network, std::string adUnit);
    void loadAd(const AdRequest& request) override;
    bool isLoaded() const override { return loaded; }
    void show() override;

    void deliverLoaded();
    void deliverFailed(AdError error = {3, "No fill"});
    void deliverOpening();
    // The user dismissed the shown interstitial.
    void deliverClosed();

    std::string adUnitId;
    std::vector<AdRequest> loads;
    int showCalls = 0;  // every call to show()
    int shown = 0;      // shows of a loaded interstitial
    bool loaded = false;

  private:
    FakePrimaryAdNetwork* mNetwork;
};

class FakePrimaryAdNetwork : public PrimaryAdNetwork {
  public:
    explicit FakePrimaryAdNetwork(eng::World& world) : mWorld(world) {}
    // Makes this the world's first network.
    void install() { mWorld.provide<PrimaryAdNetwork>(this); }

    std::shared_ptr<PrimaryBannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                    AdPosition position) override;
    std::shared_ptr<PrimaryInterstitialAd> createInterstitial(const std::string& adUnitId) override;

    // Scripts applied to every later call (withheld by default: answer by hand).
    FakeScript bannerLoad;
    FakeScript interstitialLoad;
    FakeScript interstitialOpening = FakeScript::deliver();
    FakeScript interstitialClose;  // after a show: the user closing it
    // When set, a shown interstitial stays loaded (every show call shows one).
    bool interstitialStaysLoaded = false;

    std::vector<std::shared_ptr<FakeBannerView>> banners;
    std::vector<std::shared_ptr<FakeInterstitialAd>> interstitials;
    FakeBannerView& lastBanner() { return *banners.back(); }
    FakeInterstitialAd& lastInterstitial() { return *interstitials.back(); }
    // Interstitials shown over the whole run.
    int interstitialsShown() const;

    // Runs `fn` as the script says (now withheld: never).
    void answer(const FakeScript& script, std::function<void()> onDeliver,
                std::function<void()> onFail);
    eng::World& world() { return mWorld; }

  private:
    eng::World& mWorld;
};
