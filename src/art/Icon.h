// The game's icon: two fanned cards on a felt tile, made of paths alone so that it reads at
// 16 px and the same picture can be written as SVG.
#pragma once
#include <string>
#include <vector>

#include "art/Canvas.h"

namespace eng::art {

// One filled shape of the icon, in a frame kIconFrame units square.
struct IconLayer {
    Path path;
    Paint paint;
};

inline constexpr float kIconFrame = 256;

// The shapes from back to front.
std::vector<IconLayer> iconLayers();
// Paints the icon filling a square canvas of any size.
void paintIcon(Canvas& canvas);
// The same shapes as an SVG document (viewBox 0 0 256 256).
std::string iconSvg();

}  // namespace eng::art
