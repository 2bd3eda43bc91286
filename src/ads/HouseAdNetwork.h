// The offline "house" ad network: serves both ad networks' calls without any network, drawing
// a banner strip and a full-screen panel with rules tips from engine nodes.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ads/AdSettings.h"
#include "ads/HouseAdViews.h"
#include "ads/PrimaryAdNetwork.h"
#include "ads/SecondaryAdNetwork.h"
#include "platform/Button.h"
#include "platform/Component.h"

// Lives on its own persistent node NODE_NAME (with a UIRoot), created by the coordinator when
// no real SDK is provided. Loads and initialisation answer after `houseLoadDelay` seconds of
// game time; housePrimaryFails / houseSecondaryFails make that network's loads fail. A
// full-screen panel, of either network, is ready at most once every `housePanelInterval`
// seconds of game time, counted from the start and from the close of the last one.
//
// Closing an interstitial (autopilot, tests): the shown panel is the node
// house::INTERSTITIAL_NODE ("HouseInterstitial") and its close button is the node
// house::CLOSE_BUTTON_NODE ("HouseInterstitialClose") carrying an eng::Button;
// `HouseAdNetwork::closeInterstitial(world)` presses it. The node is the world's overlay:
// drawn and touched above everything the scenes draw.
class HouseAdNetwork : public eng::Component, public PrimaryAdNetwork, public SecondaryAdNetwork {
  public:
    static constexpr const char* NODE_NAME = "HouseAds";

    void awake() override;
    void onDestroy() override;
    // The back key closes the top-most panel, as its close button does.
    void update() override;

    // First network.
    std::shared_ptr<PrimaryBannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                    AdPosition position) override;
    std::shared_ptr<PrimaryInterstitialAd> createInterstitial(const std::string& adUnitId) override;

    // Second network.
    void initialize(const std::string& gameId, bool testMode,
                    InitializationListener* listener) override;
    bool isInitialized() const override { return mInitialized; }
    void load(const std::string& placement, LoadListener* listener) override;
    void show(const std::string& placement, ShowListener* listener) override;
    void setBannerPosition(BannerPosition position) override { mBannerPosition = position; }
    bool isBannerLoaded() const override { return mBannerLoaded; }
    void showBanner(const std::string& placement) override;

    const AdSettings& settings() const { return mSettings; }
    void setSettings(const AdSettings& settings) { mSettings = settings; }

    // Runs `fn` after the load delay (dropped if this network goes first).
    void later(std::function<void()> fn) { invoke(std::move(fn), mSettings.houseLoadDelay); }
    // The same for the load of a full-screen panel: not before the next one is due.
    void whenPanelDue(std::function<void()> fn);
    // Whether the interval since the last panel (or the start) has passed.
    bool panelDue() const;
    // Opens a panel; `onClose` runs when its close button is pressed.
    void openPanel(bool primary, std::function<void()> onClose);
    // Puts up the first network's banner strip (once per banner object).
    eng::Node& showPrimaryStrip(AdSize size);

    // The close button of the top-most shown panel, or nullptr when none is shown.
    static eng::Button* findInterstitialClose(eng::World& world);
    // Presses that button; false when no panel is shown.
    static bool closeInterstitial(eng::World& world);
    static bool isInterstitialShowing(eng::World& world) {
        return findInterstitialClose(world) != nullptr;
    }

  private:
    eng::Node& uiRoot();
    float screenAspect() const;
    std::string nextBannerTip();

    AdSettings mSettings;
    bool mInitialized = false;
    std::set<std::string> mLoadedPlacements;
    // Who asked for each full-screen placement: told again when a panel closes before its time.
    struct Asked {
        LoadListener* listener = nullptr;
        std::weak_ptr<void> life;
    };
    std::map<std::string, Asked> mFullScreenAsked;
    double mLastPanelAt = 0;  // game time of the start or of the last panel's close
    void panelClosed();
    BannerPosition mBannerPosition = BannerPosition::BottomCenter;
    bool mBannerLoaded = false;
    std::string mBannerPlacement;
    std::weak_ptr<void> mSecondaryStripLife;
    int mTipIndex = 0;
    int mPanelIndex = 0;
};
