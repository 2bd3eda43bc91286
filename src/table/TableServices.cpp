// The table's reach into the sound player and the ad coordinator (see TableServices.h).
#include "table/TableServices.h"

#include "ads/AdHelper.h"
#include "interaction/SoundManager.h"

namespace table_services {

SoundManager* findSoundManager() {
    return SoundManager::myInstance;
}

void playSfx(SoundManager& manager, int index) {
    manager.playSfx(index);
}

bool adCoordinatorExists() {
    return AdHelper::myInstance != nullptr;
}

void showInterstitial() {
    if (AdHelper::myInstance) AdHelper::myInstance->ShowInterstitial();
}

bool fullScreenAdShowing() {
    return AdHelper::myInstance && AdHelper::myInstance->interstitialShowing();
}

}  // namespace table_services
