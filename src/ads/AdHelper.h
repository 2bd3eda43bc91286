// The ad coordinator: the one component through which the game shows its bottom banner and
// full-screen interstitials, trying the first ad network and falling back on the second.
#pragma once
#include <memory>
#include <string>

#include "ads/AdSettings.h"
#include "ads/PrimaryAdNetwork.h"
#include "ads/SecondaryAdNetwork.h"
#include "platform/Component.h"
#include "platform/Event.h"

// Usage: the title scene carries a node with an AdHelper; the table and the title screen call
// `if (AdHelper::myInstance) AdHelper::myInstance->ShowInterstitial();`.
// The networks come from World::service<PrimaryAdNetwork>() / service<SecondaryAdNetwork>();
// without them the offline house network (HouseAdNetwork) serves both. The settings come from
// World::service<AdSettings>() when provided, else AdSettings::defaults(); a scene may still
// change the public fields after adding the component (they are read at start-up).
class AdHelper : public eng::Component,
                 public InitializationListener,
                 public LoadListener,
                 public ShowListener {
  public:
    static constexpr const char* BANNER_PLACEMENT = "Banner_Android";
    static constexpr const char* INTERSTITIAL_PLACEMENT = "Interstitial_Android";
    static constexpr const char* REWARDED_PLACEMENT = "Rewarded_Android";
    static constexpr float BANNER_SIZE_THRESHOLD_INCHES = 6.5f;

    // The one live coordinator; empty until the first is created and after it is destroyed.
    // It and the events below are per thread, as every world lives on one thread.
    static thread_local AdHelper* myInstance;

    static thread_local eng::Event<> onInterstitialClosed;
    static thread_local eng::Event<> onRewardAdLaoded;
    static thread_local eng::Event<int> onRewardAdComplete;

    // Settings (set in the scene).
    bool useTestAds = true;
    std::string mAndroidBannerID;
    std::string mAndroidInterstitialID;
    std::string mSecondaryGameID;
    std::string testBannerUnit;
    std::string testInterstitialUnit;

    bool rewardAdLoaded = false;

    // Settings from World::current().service<AdSettings>(), else the defaults.
    AdHelper();
    explicit AdHelper(const AdSettings& settings);

    void awake() override;
    void start() override;
    void onDestroy() override;

    void ShowInterstitial();
    void RequestInterstitial();
    void ShowRewardAd();
    void ShowBanner();
    static float DeviceDiagonalSizeInInches();
    AdRequest createAdRequest() const;

    // Delayed steps of start-up.
    void InitSecondaryAds();
    void showSecondaryBannerAd();

    // Second network's notifications.
    std::weak_ptr<void> listenerLife() const override { return lifeToken(); }
    void onInitializationComplete() override;
    void onInitializationFailed(InitializationError error, const std::string& message) override;
    void onAdLoaded(const std::string& placement) override;
    void onAdFailedToLoad(const std::string& placement, LoadError error,
                          const std::string& message) override;
    void onShowFailure(const std::string& placement, ShowError error,
                       const std::string& message) override;
    void onShowStart(const std::string& placement) override;
    void onShowClick(const std::string& placement) override;
    void onShowComplete(const std::string& placement, ShowCompletionState state) override;

    // State, readable for tests and front ends.
    bool primaryBannerLoaded() const { return mPrimaryBannerLoaded; }
    bool secondaryInterstitialReady() const { return mSecondaryInterstitialReady; }
    bool secondaryRewardReady() const { return mSecondaryRewardReady; }
    // An interstitial was shown and has not closed yet.
    bool interstitialShowing() const { return mInterstitialShowing; }
    const std::shared_ptr<PrimaryBannerView>& currentBanner() const { return bannerView; }
    const std::shared_ptr<PrimaryInterstitialAd>& currentInterstitial() const {
        return interstitial;
    }

    void applySettings(const AdSettings& settings);

  private:
    void RequestBanner();
    // Wraps a first-network notification so it never reaches a destroyed coordinator.
    template <class... Args, class Fn>
    auto guarded(Fn fn) {
        return [life = lifeToken(), fn](Args... args) {
            if (!life.expired()) fn(args...);
        };
    }

    PrimaryAdNetwork* mPrimary = nullptr;
    SecondaryAdNetwork* mSecondary = nullptr;
    std::shared_ptr<PrimaryBannerView> bannerView;
    std::shared_ptr<PrimaryInterstitialAd> interstitial;
    bool mPrimaryBannerLoaded = false;
    bool mSecondaryInterstitialReady = false;
    bool mSecondaryRewardReady = false;
    bool mInterstitialShowing = false;
};
