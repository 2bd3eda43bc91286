// Scripted stand-in for the second ad network: records every call; each notification can be
// delivered, delayed, failed or withheld, by script or by hand.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/FakeScript.h"
#include "ads/SecondaryAdNetwork.h"
#include "platform/World.h"

class FakeSecondaryAdNetwork : public SecondaryAdNetwork {
  public:
    explicit FakeSecondaryAdNetwork(eng::World& world) : mWorld(world) {}
    // Makes this the world's second network.
    void install() { mWorld.provide<SecondaryAdNetwork>(this); }

    void initialize(const std::string& gameId, bool testMode,
                    InitializationListener* listener) override;
    bool isInitialized() const override { return initialized; }
    void load(const std::string& placement, LoadListener* listener) override;
    void show(const std::string& placement, ShowListener* listener) override;
    void setBannerPosition(BannerPosition position) override {
        bannerPositions.push_back(position);
    }
    bool isBannerLoaded() const override { return bannerLoaded; }
    void showBanner(const std::string& placement) override { bannerShows.push_back(placement); }

    // By hand (also used by the scripts); each goes to the listener of the matching call.
    void deliverInitComplete();
    void deliverInitFailed(InitializationError error = InitializationError::InternalError,
                           const std::string& message = "init failed");
    void deliverLoaded(const std::string& placement);
    void deliverLoadFailed(const std::string& placement, LoadError error = LoadError::NoFill,
                           const std::string& message = "no fill");
    void deliverShowStart(const std::string& placement);
    void deliverShowClick(const std::string& placement);
    void deliverShowComplete(const std::string& placement,
                             ShowCompletionState state = ShowCompletionState::Completed);
    void deliverShowFailure(const std::string& placement, ShowError error = ShowError::NotReady,
                            const std::string& message = "not ready");

    // Scripts (withheld by default). A delivered show starts at once and completes after the
    // delay with `showCompletion`; a failed one reports a show failure.
    FakeScript initReply;
    FakeScript loadReply;
    std::map<std::string, FakeScript> loadReplyFor;  // overrides loadReply for one placement
    FakeScript showReply;
    ShowCompletionState showCompletion = ShowCompletionState::Completed;

    struct InitCall {
        std::string gameId;
        bool testMode;
    };
    std::vector<InitCall> inits;
    std::vector<std::string> loads;
    std::vector<std::string> shows;
    std::vector<BannerPosition> bannerPositions;
    std::vector<std::string> bannerShows;
    bool initialized = false;
    bool bannerLoaded = false;
    int showsOf(const std::string& placement) const;
    int loadsOf(const std::string& placement) const;

  private:
    template <class L>
    struct Target {
        L* listener = nullptr;
        std::weak_ptr<void> life;
    };
    void answer(const FakeScript& script, std::function<void()> onDeliver,
                std::function<void()> onFail);

    eng::World& mWorld;
    std::shared_ptr<char> mLife = std::make_shared<char>(0);
    Target<InitializationListener> mInit;
    std::map<std::string, Target<LoadListener>> mLoad;
    std::map<std::string, Target<ShowListener>> mShow;
};
