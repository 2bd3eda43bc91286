// The theme manager's once-per-run registration.
#include "cards/ThemeManager.h"

#include "platform/Singleton.h"

// Keeps one theme manager registered per run: the first to wake claims the place, and a later
// duplicate is destroyed at once.
ThemeManager& ThemeManager::Instance() {
    return eng::singletonInstance<ThemeManager>(eng::World::current(), "ThemeManager");
}

void ThemeManager::awake() {
    eng::claimSingleton(*this, eng::DuplicatePolicy::DestroyAtOnce);
}

void ThemeManager::onDestroy() {
    eng::releaseSingleton(*this);
}
