// A picture's pixels as the art cache uploads them: painted upright a band at a time, then
// mirrored and turned by quarter turns, with the run of rows that are opaque edge to edge.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "art/Art.h"

namespace eng::sdl {

struct PicturePixels {
    std::vector<std::uint32_t> argb;  // straight alpha, 0xAARRGGBB
    int w = 0, h = 0;
    int opaqueTop = 0, opaqueBottom = 0;
};

// `name` painted upright at w x h: a band of rows at a time, since a four-float canvas of a
// whole dialog panel is megabytes for a moment.
std::vector<std::uint32_t> paintUpright(art::ArtPainter& painter, const std::string& name, int w,
                                        int h);
// The upright pixels (w x h) mirrored top to bottom, then turned clockwise by quarter turns.
PicturePixels finishPicture(std::vector<std::uint32_t> upright, int w, int h, int quarterTurns,
                            bool flipped);
// The longest run of rows whose every pixel is opaque, as [top, bottom).
std::pair<int, int> opaqueRows(const std::vector<std::uint32_t>& px, int w, int h);

}  // namespace eng::sdl
