// The second ad network's SDK as the coordinator sees it: initialisation, loading and showing
// of named placements with listener notifications, and its banner.
#pragma once
#include <memory>
#include <string>

enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class LoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
enum class ShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
enum class ShowCompletionState { Skipped, Completed, Unknown };
enum class BannerPosition { BottomCenter };

std::string toString(InitializationError error);
std::string toString(LoadError error);
std::string toString(ShowError error);
std::string toString(ShowCompletionState state);

// Every listener tells the network how long it lives, so no notification reaches a listener
// that has gone away.
class AdListener {
  public:
    virtual ~AdListener() = default;
    virtual std::weak_ptr<void> listenerLife() const = 0;
};

class InitializationListener : public virtual AdListener {
  public:
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener : public virtual AdListener {
  public:
    virtual void onAdLoaded(const std::string& placement) = 0;
    virtual void onAdFailedToLoad(const std::string& placement, LoadError error,
                                  const std::string& message) = 0;
};

class ShowListener : public virtual AdListener {
  public:
    virtual void onShowFailure(const std::string& placement, ShowError error,
                               const std::string& message) = 0;
    virtual void onShowStart(const std::string& placement) = 0;
    virtual void onShowClick(const std::string& placement) = 0;
    virtual void onShowComplete(const std::string& placement, ShowCompletionState state) = 0;
};

// Reached through World::service<SecondaryAdNetwork>().
class SecondaryAdNetwork {
  public:
    virtual ~SecondaryAdNetwork() = default;
    virtual void initialize(const std::string& gameId, bool testMode,
                            InitializationListener* listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual void load(const std::string& placement, LoadListener* listener) = 0;
    virtual void show(const std::string& placement, ShowListener* listener) = 0;
    virtual void setBannerPosition(BannerPosition position) = 0;
    virtual bool isBannerLoaded() const = 0;
    virtual void showBanner(const std::string& placement) = 0;
};

// Calls a listener only while it lives.
template <class L, class Fn>
void notifyListener(L* listener, const std::weak_ptr<void>& life, Fn&& fn) {
    if (listener && !life.expired()) fn(*listener);
}
