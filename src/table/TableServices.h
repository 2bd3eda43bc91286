// The table's reach into the run-wide managers that may be absent: the sound player and
// the ad coordinator. Kept behind these calls so the table plays without either.
#pragma once

class SoundManager;

namespace table_services {
// The run's single sound player, or nullptr.
SoundManager* findSoundManager();
void playSfx(SoundManager& manager, int index);
// Whether the ad coordinator exists; and asking it for an interstitial.
bool adCoordinatorExists();
void showInterstitial();
// Whether a full-screen advert is up (shown and not closed yet).
bool fullScreenAdShowing();
}  // namespace table_services
