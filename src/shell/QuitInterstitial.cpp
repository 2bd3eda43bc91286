// The advertisement the title screen asks for before its quit dialog.
#include "shell/QuitInterstitial.h"

#if __has_include("ads/AdHelper.h")
#include "ads/AdHelper.h"
#define TWENTYNINE_HAS_AD_HELPER 1
#endif

void showQuitInterstitial() {
#ifdef TWENTYNINE_HAS_AD_HELPER
    if (AdHelper::myInstance) AdHelper::myInstance->ShowInterstitial();
#endif
}
