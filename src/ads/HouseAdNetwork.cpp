// The house network: timing of its answers, the second network's placements, and the nodes.
#include "ads/HouseAdNetwork.h"

#include <algorithm>

#include "ads/AdHelper.h"
#include "ads/HousePrimaryAds.h"
#include "ads/HouseTips.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Singleton.h"
#include "platform/Widgets.h"
#include "platform/World.h"

// The singleton claim comes first, so a duplicate leaves before it reads settings or replaces the
// world's overlay.
void HouseAdNetwork::awake() {
    if (!eng::claimSingleton(*this, eng::DuplicatePolicy::DestroyAtOnce)) return;
    const AdSettings* provided = world().service<AdSettings>();
    // The settings are copied here, so panelDue, later and load read this copy until setSettings
    // replaces it.
    mSettings = provided ? *provided : AdSettings::defaults();
    // Virtual UI pixels: 720 for the screen height (house::UI_HEIGHT).
    if (!node().getComponent<eng::UIRoot>()) node().addComponent<eng::UIRoot>();
    // Like a real network's views, the banner and the full-screen panels lie over the game.
    world().setOverlay(&node());
    // Counts the start as a panel's close, so the first panel waits a full interval as well.
    mLastPanelAt = world().time();
}

// The bound is inclusive: with a last close at 100 and an interval of 60, a panel is due from 160
// on.
bool HouseAdNetwork::panelDue() const {
    return world().time() >= mLastPanelAt + mSettings.housePanelInterval;
}

// Waits for the longer of the load delay and the time left in the interval. With a last close at
// 100, an interval of 60 and a delay of 1, a call at 130 waits 30 seconds, and one at 170 waits 1
// because untilDue is -10. Several waiting loads may answer in the same turn; panelClosed takes
// back the second network's unused ones.
void HouseAdNetwork::whenPanelDue(std::function<void()> fn) {
    const double untilDue = mLastPanelAt + mSettings.housePanelInterval - world().time();
    invoke(
        [this, fn] {
            // A panel closed since this was asked for: the turn has moved on.
            if (!panelDue()) return whenPanelDue(fn);
            fn();
        },
        std::max(mSettings.houseLoadDelay, untilDue));
}

// Runs from the close handler in openPanel for panels of both networks, so a close by one network
// also restarts the wait of the other.
void HouseAdNetwork::panelClosed() {
    mLastPanelAt = world().time();
    if (panelDue()) return;  // no interval: the next is ready as soon as it has loaded
    // A placement of the other network loaded in the meantime is not ready any more: it
    // fails now and loads again once the next panel is due.
    const auto asked = mFullScreenAsked;  // loading again records each anew
    // Walking the copy keeps the loop and its references valid while listeners and load write to
    // mFullScreenAsked.
    for (const auto& entry : asked) {
        // A named copy: clang before 16 cannot capture a structured binding.
        const auto& placement = entry.first;
        const auto& by = entry.second;
        // Nothing erased means the placement was already shown or is still waiting. A waiting one
        // needs no failure, since whenPanelDue checks the turn again by itself.
        if (!mLoadedPlacements.erase(placement)) continue;
        notifyListener(by.listener, by.life, [&](LoadListener& l) {
            l.onAdFailedToLoad(placement, LoadError::NoFill, "house network: no panel due yet");
        });
        load(placement, by.listener);
    }
}

void HouseAdNetwork::onDestroy() {
    eng::releaseSingleton(*this);
}

eng::Node& HouseAdNetwork::uiRoot() {
    return node();
}

float HouseAdNetwork::screenAspect() const {
    const eng::Screen& s = world().screen();
    return s.heightPx() > 0 ? static_cast<float>(s.widthPx()) / static_cast<float>(s.heightPx())
                            : 16.0f / 9.0f;
}

// Both banner strips draw from this one counter, so consecutive strips get consecutive tips,
// wrapping at the end of the list. The list must not be empty, as its size is the divisor.
std::string HouseAdNetwork::nextBannerTip() {
    const auto& tips = houseBannerTips();
    return tips[static_cast<std::size_t>(mTipIndex++) % tips.size()];
}

// The position is ignored because strips always sit on the bottom edge. The view must be owned by
// a shared_ptr: its loadAd takes a weak pointer to itself for the delayed answer.
std::shared_ptr<PrimaryBannerView> HouseAdNetwork::createBanner(const std::string& adUnitId,
                                                                AdSize size, AdPosition) {
    return std::make_shared<HouseBannerView>(*this, adUnitId, size);
}

std::shared_ptr<PrimaryInterstitialAd> HouseAdNetwork::createInterstitial(
    const std::string& adUnitId) {
    return std::make_shared<HouseInterstitialAd>(*this, adUnitId);
}

eng::Node& HouseAdNetwork::showPrimaryStrip(AdSize size) {
    // The old strip goes at once, so the name never matches two strips and update finds the new
    // one.
    if (eng::Node* old = uiRoot().child(house::BANNER_NODE)) old->destroyImmediate();
    return house::buildBannerStrip(uiRoot(), house::BANNER_NODE, size, house::BANNER_DEPTH,
                                   {28, 60, 110, 235}, nextBannerTip());
}

void HouseAdNetwork::initialize(const std::string&, bool, InitializationListener* listener) {
    // The life token is taken now, while the listener is known to exist; when the delayed answer
    // runs, only the token may be asked.
    std::weak_ptr<void> life = listener ? listener->listenerLife() : std::weak_ptr<void>{};
    later([this, listener, life] {
        mInitialized = true;
        notifyListener(listener, life,
                       [](InitializationListener& l) { l.onInitializationComplete(); });
    });
}

void HouseAdNetwork::load(const std::string& placement, LoadListener* listener) {
    std::weak_ptr<void> life = listener ? listener->listenerLife() : std::weak_ptr<void>{};
    auto answer = [this, placement, listener, life] {
        // Checked when the answer runs, not when load is called, so a load asked before
        // initialisation finishes can still succeed.
        if (!mInitialized) {
            notifyListener(listener, life, [&](LoadListener& l) {
                l.onAdFailedToLoad(placement, LoadError::InitializeFailed,
                                   "house network not initialized");
            });
        } else if (mSettings.houseSecondaryFails) {
            notifyListener(listener, life, [&](LoadListener& l) {
                l.onAdFailedToLoad(placement, LoadError::NoFill, "house network set to fail");
            });
        } else {
            // Inserted before the notification, so a listener may call show straight from
            // onAdLoaded.
            mLoadedPlacements.insert(placement);
            notifyListener(listener, life, [&](LoadListener& l) { l.onAdLoaded(placement); });
        }
    };
    // Banners take no panel turn and wait only for the load delay.
    if (placement == AdHelper::BANNER_PLACEMENT) {
        later(std::move(answer));
        return;
    }
    // A repeated load replaces the entry, so panelClosed tells the latest asker, while each
    // pending answer keeps its own listener.
    mFullScreenAsked[placement] = {listener, life};
    whenPanelDue(std::move(answer));
}

void HouseAdNetwork::show(const std::string& placement, ShowListener* listener) {
    std::weak_ptr<void> life = listener ? listener->listenerLife() : std::weak_ptr<void>{};
    if (!mInitialized || !mLoadedPlacements.count(placement)) {
        const ShowError error = mInitialized ? ShowError::NotReady : ShowError::NotInitialized;
        // Show failures answer on the next frame, as the notifications of a real SDK do.
        invoke(
            [placement, listener, life, error] {
                notifyListener(listener, life, [&](ShowListener& l) {
                    l.onShowFailure(placement, error, "placement " + placement + " not ready");
                });
            },
            0);
        return;
    }
    mLoadedPlacements.erase(placement);  // a shown placement must load again
    notifyListener(listener, life, [&](ShowListener& l) { l.onShowStart(placement); });
    // Completion is reported from the close button, always as Completed, since a house panel has
    // no way to be skipped.
    openPanel(false, [placement, listener, life] {
        notifyListener(listener, life, [&](ShowListener& l) {
            l.onShowComplete(placement, ShowCompletionState::Completed);
        });
    });
}

void HouseAdNetwork::showBanner(const std::string& placement) {
    if (!mInitialized || !mLoadedPlacements.count(placement)) {
        eng::Log::info("House banner: placement " + placement + " not loaded, nothing shown");
        return;
    }
    mBannerLoaded = true;
    mBannerPlacement = placement;
    // The token expires with the strip's node, so a strip is built again only after the old one is
    // gone. Unlike show, this leaves the placement loaded.
    if (!mSecondaryStripLife.expired()) return;  // already up
    eng::Node& strip =
        house::buildBannerStrip(uiRoot(), house::SECONDARY_BANNER_NODE, AdSize::standardBanner(),
                                house::SECONDARY_BANNER_DEPTH, {24, 96, 64, 235}, nextBannerTip());
    mSecondaryStripLife = strip.lifeToken();
}

void HouseAdNetwork::openPanel(bool primary, std::function<void()> onClose) {
    const auto& tips = housePanelTips();
    house::PanelText text;
    text.title = "Twenty-nine";
    text.caption =
        primary ? "A tip from the house (first network)" : "A tip from the house (second network)";
    text.lines = tips[static_cast<std::size_t>(mPanelIndex++) % tips.size()];
    // Counted before the new panel is built: the first gets layer 0, one opened over it gets layer
    // 1.
    int layer = 0;
    for (eng::Node* c : uiRoot().children())
        if (c->name() == house::INTERSTITIAL_NODE) ++layer;
    const eng::Color tint = primary ? eng::Color{44, 70, 128, 255} : eng::Color{36, 110, 76, 255};
    // Shared with the close handler, which has to be passed in before the panel node exists; node
    // and life are filled in after the build.
    struct PanelState {
        eng::Node* node = nullptr;
        std::weak_ptr<void> life;
        bool closed = false;
    };
    auto state = std::make_shared<PanelState>();
    eng::Node& panel = house::buildInterstitialPanel(uiRoot(), screenAspect(), layer, tint, text,
                                                     [this, state, onClose] {
                                                         if (state->closed) return;
                                                         state->closed = true;
                                                         // The panel goes at once, so a second
                                                         // press or look-up cannot find it.
                                                         if (!state->life.expired())
                                                             state->node->destroyImmediate();
                                                         // The turn is restarted before onClose, so a load
                                                         // started by a close handler already waits for the
                                                         // new interval.
                                                         panelClosed();
                                                         onClose();
                                                     });
    state->node = &panel;
    state->life = panel.lifeToken();
}

eng::Button* HouseAdNetwork::findInterstitialClose(eng::World& world) {
    auto* net = eng::findSingleton<HouseAdNetwork>(world);
    if (!net) return nullptr;
    const auto& children = net->node().children();
    // Searched from the last child backwards, taking the latest panel as the top-most and passing
    // over nodes already destroyed.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->name() != house::INTERSTITIAL_NODE || (*it)->isDestroyed()) continue;
        if (eng::Node* close = (*it)->findDescendant(house::CLOSE_BUTTON_NODE))
            return close->getComponent<eng::Button>();
    }
    return nullptr;
}

void HouseAdNetwork::update() {
    if (world().input().overlayBackKeyDown()) closeInterstitial(world());
    // A strip chosen for a wider window shrinks to the window it now shows in, its bottom on
    // the bottom edge.
    const float visibleWidth = house::UI_HEIGHT * screenAspect();
    for (const char* name : {house::BANNER_NODE, house::SECONDARY_BANNER_NODE})
        if (eng::Node* strip = uiRoot().child(name)) {
            const eng::Vec2 size = strip->getComponent<eng::Sprite>()->size;
            // Never above 1, so strips shrink but do not grow. At an aspect of 9:16 the visible
            // width is 405, so a 468 by 60 strip gets a fit of about 0.865 and its centre lies at
            // about -360 + 26 = -334.
            const float fit = std::min(1.0f, visibleWidth / size.x);
            // Exact comparison works because the same window and strip give the same quotient; an
            // unchanged strip is left alone each frame.
            if (strip->localScale().x == fit) continue;
            strip->setLocalScale({fit, fit, 1});
            strip->setLocalPosition({0, -house::UI_HEIGHT / 2 + size.y * fit / 2, 0});
        }
}

bool HouseAdNetwork::closeInterstitial(eng::World& world) {
    eng::Button* close = findInterstitialClose(world);
    if (!close) return false;
    // Goes through the button's own click, so the back key and the autopilot run the same close
    // steps as a touch.
    close->click();
    return true;
}
