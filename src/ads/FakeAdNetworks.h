// Both scripted ad fakes together, for tests of the game's callers of the ad coordinator.
#pragma once
#include "ads/AdHelper.h"
#include "ads/FakePrimaryAdNetwork.h"
#include "ads/FakeSecondaryAdNetwork.h"

// Installs both fakes in `world` (before the scene with the AdHelper is loaded). With
// `everythingReady` every load answers at once, the first network's interstitial stays loaded
// and closes by itself, so every ShowInterstitial() call shows exactly one first-network
// interstitial: interstitialsShown() counts the calls. Without it nothing ever loads, so
// ShowInterstitial() shows nothing (the callers' flow must go on regardless).
struct FakeAdNetworks {
    FakeAdNetworks(eng::World& world, bool everythingReady = true)
        : primary(world), secondary(world) {
        primary.install();
        secondary.install();
        if (!everythingReady) return;
        primary.bannerLoad = FakeScript::deliver();
        primary.interstitialLoad = FakeScript::deliver();
        primary.interstitialClose = FakeScript::deliver();
        primary.interstitialStaysLoaded = true;
        secondary.initReply = FakeScript::deliver();
        secondary.loadReply = FakeScript::deliver();
        secondary.showReply = FakeScript::deliver();
    }
    // Interstitials shown by either network.
    int interstitialsShown() const {
        return primary.interstitialsShown() + secondary.showsOf(AdHelper::INTERSTITIAL_PLACEMENT);
    }

    FakePrimaryAdNetwork primary;
    FakeSecondaryAdNetwork secondary;
};
