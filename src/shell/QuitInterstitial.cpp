// The advertisement the title screen asks for before its quit dialog.
#include "shell/QuitInterstitial.h"

#include "ads/AdHelper.h"

void showQuitInterstitial() {
    if (AdHelper::myInstance) AdHelper::myInstance->ShowInterstitial();
}
