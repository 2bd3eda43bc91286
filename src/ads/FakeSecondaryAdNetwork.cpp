// The second ad network's scripted fake.
#include "ads/FakeSecondaryAdNetwork.h"

#include <algorithm>

#include "ads/FakeAdTimer.h"

namespace {
// Plays the second ad network from scripts: initialize, load and show record their arguments,
// remember the listener with its life token, and let answer() queue the scripted outcome on the
// shared timer. The outcome runs through the public deliver methods, which look up the remembered
// listener and notify it, so scripted and manual answers behave alike. Load and show listeners are
// kept per placement, and the newest call replaces the previous one.
template <class L>
std::weak_ptr<void> lifeOf(L* listener) {
    return listener ? listener->listenerLife() : std::weak_ptr<void>{};
}
}  // namespace

void FakeSecondaryAdNetwork::answer(const FakeScript& script, std::function<void()> onDeliver,
                                    std::function<void()> onFail) {
    if (script.reply == FakeReply::Withhold) return;
    // The callbacks passed in capture a raw `this`, and the timer can outlive this fake. The token
    // expires with the fake, so a late answer is dropped before it touches a dead object.
    std::weak_ptr<void> alive = mLife;
    auto fn = script.reply == FakeReply::Deliver ? std::move(onDeliver) : std::move(onFail);
    FakeAdTimer::after(mWorld, script.delay, [alive, fn] {
        if (!alive.expired()) fn();
    });
}

void FakeSecondaryAdNetwork::initialize(const std::string& gameId, bool testMode,
                                        InitializationListener* listener) {
    inits.push_back({gameId, testMode});
    mInit = {listener, lifeOf(listener)};
    answer(
        initReply, [this] { deliverInitComplete(); }, [this] { deliverInitFailed(); });
}

void FakeSecondaryAdNetwork::load(const std::string& placement, LoadListener* listener) {
    loads.push_back(placement);
    // If one placement is loaded twice before any answer, both scripted answers go to the second
    // listener.
    mLoad[placement] = {listener, lifeOf(listener)};
    auto it = loadReplyFor.find(placement);
    // A per-placement script wins over the general one, so a test can fail one placement while the
    // others load.
    const FakeScript& script = it != loadReplyFor.end() ? it->second : loadReply;
    answer(
        script, [this, placement] { deliverLoaded(placement); },
        [this, placement] { deliverLoadFailed(placement); });
}

void FakeSecondaryAdNetwork::show(const std::string& placement, ShowListener* listener) {
    shows.push_back(placement);
    mShow[placement] = {listener, lifeOf(listener)};
    // The start is reported inside the show() call, before any delay, and just for a script that
    // delivers. A Fail script reports the failure without a start.
    if (showReply.reply == FakeReply::Deliver) deliverShowStart(placement);
    // Copied now, so changing showCompletion while the delay runs affects later shows and not this
    // one.
    const ShowCompletionState state = showCompletion;
    answer(
        showReply, [this, placement, state] { deliverShowComplete(placement, state); },
        [this, placement] { deliverShowFailure(placement); });
}

void FakeSecondaryAdNetwork::deliverInitComplete() {
    // Set before the listener is told, so a listener that asks isInitialized() from its callback
    // gets true. A failed initialisation leaves the flag unchanged.
    initialized = true;
    notifyListener(mInit.listener, mInit.life,
                   [](InitializationListener& l) { l.onInitializationComplete(); });
}

void FakeSecondaryAdNetwork::deliverInitFailed(InitializationError error,
                                               const std::string& message) {
    notifyListener(mInit.listener, mInit.life,
                   [&](InitializationListener& l) { l.onInitializationFailed(error, message); });
}

void FakeSecondaryAdNetwork::deliverLoaded(const std::string& placement) {
    // Works on a copy because the listener may call load() again from its callback, which
    // overwrites this map entry. For a placement that was not loaded, the look-up adds an entry
    // with a null listener.
    const auto t = mLoad[placement];
    notifyListener(t.listener, t.life, [&](LoadListener& l) { l.onAdLoaded(placement); });
}

void FakeSecondaryAdNetwork::deliverLoadFailed(const std::string& placement, LoadError error,
                                               const std::string& message) {
    const auto t = mLoad[placement];
    notifyListener(t.listener, t.life,
                   [&](LoadListener& l) { l.onAdFailedToLoad(placement, error, message); });
}

void FakeSecondaryAdNetwork::deliverShowStart(const std::string& placement) {
    const auto t = mShow[placement];
    notifyListener(t.listener, t.life, [&](ShowListener& l) { l.onShowStart(placement); });
}

void FakeSecondaryAdNetwork::deliverShowClick(const std::string& placement) {
    const auto t = mShow[placement];
    notifyListener(t.listener, t.life, [&](ShowListener& l) { l.onShowClick(placement); });
}

void FakeSecondaryAdNetwork::deliverShowComplete(const std::string& placement,
                                                 ShowCompletionState state) {
    // Copied for the same reason as in deliverLoaded(): a completion handler may start another
    // show of this placement.
    const auto t = mShow[placement];
    notifyListener(t.listener, t.life,
                   [&](ShowListener& l) { l.onShowComplete(placement, state); });
}

void FakeSecondaryAdNetwork::deliverShowFailure(const std::string& placement, ShowError error,
                                                const std::string& message) {
    const auto t = mShow[placement];
    notifyListener(t.listener, t.life,
                   [&](ShowListener& l) { l.onShowFailure(placement, error, message); });
}

int FakeSecondaryAdNetwork::showsOf(const std::string& placement) const {
    // Counts calls, not outcomes: withheld and failed shows are included.
    return static_cast<int>(std::count(shows.begin(), shows.end(), placement));
}

int FakeSecondaryAdNetwork::loadsOf(const std::string& placement) const {
    return static_cast<int>(std::count(loads.begin(), loads.end(), placement));
}
