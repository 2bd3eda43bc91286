// The game's own content that the house ads show: short tips on the rules of Twenty-nine.
#pragma once
#include <string>
#include <vector>

// One-line tips short enough for the banner strip.
const std::vector<std::string>& houseBannerTips();
// Tips of two or three lines for the full-screen panel.
const std::vector<std::vector<std::string>>& housePanelTips();
