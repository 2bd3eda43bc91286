// The advertisement the title screen asks for before its quit dialog.
#pragma once

// Asks the ad coordinator for an interstitial when one exists; otherwise nothing happens.
void showQuitInterstitial();
