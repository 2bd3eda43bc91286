// The ad accounts, test switch and house-network options, from a settings file or defaults.
#pragma once
#include <cstddef>
#include <string>

struct AdSettings {
    bool useTestAds = true;
    std::string mAndroidBannerID;
    std::string mAndroidInterstitialID;
    std::string mSecondaryGameID;
    std::string testBannerUnit;        // the first network's published test banner unit
    std::string testInterstitialUnit;  // the first network's published test interstitial unit

    // The offline house network (used when no real SDK is installed).
    double houseLoadDelay = 0.5;       // seconds until a house load or initialisation answers
    bool housePrimaryFails = false;    // every first-network load fails
    bool houseSecondaryFails = false;  // every second-network placement load fails
    // Seconds of play from one full-screen house panel (or the start) to the next one being
    // ready, of either network; 0: one is ready for every request.
    double housePanelInterval = 600;

    // The one place where the default values live.
    static AdSettings defaults();

    // Reads `key = value` lines ('#' starts a comment) over the defaults. A missing or
    // unreadable file (also one that is not a regular file or is larger than kMaxFileBytes),
    // an unknown key or a bad value is logged and the default kept.
    static AdSettings load(const std::string& path);
    // The same from text already in memory; `origin` names it in log lines.
    static AdSettings parse(const std::string& text, const std::string& origin);

    // A settings file is a few lines; anything larger is not one.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
};
