// A picture's pixels as the art cache uploads them: painted upright a band at a time, then
// mirrored and turned by quarter turns, with the part of it that is opaque.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "art/Art.h"

namespace eng::sdl {

// A rectangle of a picture whose every pixel is opaque: copied without blending.
struct OpaqueArea {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const OpaqueArea&) const = default;
};

struct PicturePixels {
    std::vector<std::uint32_t> argb;  // straight alpha, 0xAARRGGBB
    int w = 0, h = 0;
    OpaqueArea opaque;
};

// `name` painted upright at w x h: a band of rows at a time, since a four-float canvas of a
// whole dialog panel is megabytes for a moment.
std::vector<std::uint32_t> paintUpright(art::ArtPainter& painter, const std::string& name, int w,
                                        int h);
// The upright pixels (w x h) mirrored top to bottom, then turned clockwise by quarter turns.
PicturePixels finishPicture(std::vector<std::uint32_t> upright, int w, int h, int quarterTurns,
                            bool flipped);
// The opaque rectangle across the picture's middle: the longest opaque run of its middle row
// (a card's inside, short of its soft left and right edges), as far up and down as it stays
// opaque (to the rows where the rounded corners begin). Empty when the middle row has none.
OpaqueArea opaqueArea(const std::vector<std::uint32_t>& px, int w, int h);

}  // namespace eng::sdl
