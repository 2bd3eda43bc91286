// The first ad network's SDK as the coordinator sees it: a banner object and an interstitial
// object with their notifications, and the ad request they load with.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"

// Banner size in the network's units (density-independent pixels).
struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;
    static constexpr AdSize standardBanner() { return {320, 50}; }
    static constexpr AdSize fullBanner() { return {468, 60}; }
};

enum class AdPosition { Bottom };  // bottom edge, centred

// What a load carries; the coordinator always sends one without options.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
    bool hasOptions() const { return !keywords.empty() || !extras.empty(); }
};

struct AdError {
    int code = 0;
    std::string message;
    std::string toString() const {
        return "Code: " + std::to_string(code) + " Message: " + message;
    }
};

class PrimaryBannerView {
  public:
    virtual ~PrimaryBannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    // A loaded banner shows by itself; this asks it to show again.
    virtual void show() = 0;

    eng::Event<> onAdLoaded;
    eng::Event<const AdError&> onAdFailedToLoad;
};

class PrimaryInterstitialAd {
  public:
    virtual ~PrimaryInterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    eng::Event<> onAdLoaded;
    eng::Event<const AdError&> onAdFailedToLoad;
    eng::Event<> onAdOpening;
    // Arrives after the user dismisses a shown interstitial.
    eng::Event<> onAdClosed;
};

// Reached through World::service<PrimaryAdNetwork>().
class PrimaryAdNetwork {
  public:
    virtual ~PrimaryAdNetwork() = default;
    virtual std::shared_ptr<PrimaryBannerView> createBanner(const std::string& adUnitId,
                                                            AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<PrimaryInterstitialAd> createInterstitial(
        const std::string& adUnitId) = 0;
};
