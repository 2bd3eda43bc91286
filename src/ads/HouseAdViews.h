// The nodes the house network draws: the banner strip along the bottom edge and the
// full-screen interstitial panel with its close button.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ads/PrimaryAdNetwork.h"
#include "platform/Node.h"
#include "platform/Vec.h"
#include "platform/Widgets.h"

namespace house {

// Node names (the simulator's autopilot finds the close button by name).
inline constexpr const char* BANNER_NODE = "HouseBanner";                     // first network
inline constexpr const char* SECONDARY_BANNER_NODE = "HouseSecondaryBanner";  // second network
inline constexpr const char* INTERSTITIAL_NODE = "HouseInterstitial";
inline constexpr const char* CLOSE_BUTTON_NODE = "HouseInterstitialClose";

// Draw depths: above the whole table; the panel above the banners.
inline constexpr int BANNER_DEPTH = 20000;
inline constexpr int SECONDARY_BANNER_DEPTH = 20010;
inline constexpr int INTERSTITIAL_DEPTH = 30000;

// Virtual UI pixels of the screen height (the root's UIRoot).
inline constexpr float UI_HEIGHT = 720;

// The sprite names come from the shared "ui" atlas.
const eng::Atlas& uiSprites();

struct PanelText {
    std::string title;
    std::string caption;
    std::vector<std::string> lines;
};

// A strip of `size` virtual pixels centred on the bottom edge, below `uiRoot`.
eng::Node& buildBannerStrip(eng::Node& uiRoot, const std::string& name, AdSize size, int depth,
                            eng::Color tint, const std::string& text);

// A veil over the whole screen (it takes every touch), a panel with the text and a close
// button named CLOSE_BUTTON_NODE whose click runs `onClose`.
// `layer` lifts a panel opened over another one above it.
eng::Node& buildInterstitialPanel(eng::Node& uiRoot, float screenAspect, int layer, eng::Color tint,
                                  const PanelText& text, std::function<void()> onClose);

}  // namespace house
