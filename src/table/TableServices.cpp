// The table's reach into the sound player and the ad coordinator (see TableServices.h).
#include "table/TableServices.h"

#if __has_include("interaction/SoundManager.h")
#include "interaction/SoundManager.h"
#define TABLE_HAS_SOUND_MANAGER 1
#endif
#if __has_include("ads/AdHelper.h")
#include "ads/AdHelper.h"
#define TABLE_HAS_AD_HELPER 1
#endif

namespace table_services {

SoundManager* findSoundManager() {
#ifdef TABLE_HAS_SOUND_MANAGER
    return SoundManager::myInstance;
#else
    return nullptr;
#endif
}

void playSfx([[maybe_unused]] SoundManager& manager, [[maybe_unused]] int index) {
#ifdef TABLE_HAS_SOUND_MANAGER
    manager.playSfx(index);
#endif
}

bool adCoordinatorExists() {
#ifdef TABLE_HAS_AD_HELPER
    return AdHelper::myInstance != nullptr;
#else
    return false;
#endif
}

void showInterstitial() {
#ifdef TABLE_HAS_AD_HELPER
    if (AdHelper::myInstance) AdHelper::myInstance->ShowInterstitial();
#endif
}

}  // namespace table_services
