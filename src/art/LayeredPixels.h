// Several upright pictures laid one over another into one picture, so that a card whose parts
// turn together is turned once rather than part by part.
#pragma once
#include <cstdint>
#include <vector>

namespace eng::art {

// One straight-alpha 0xAARRGGBB picture (w x h) with its top left at (x, y) of the picture
// being made; halfTurned: laid turned half round. tint (0xAARRGGBB) multiplies its colour and
// alpha as a renderer's colour and alpha modulation do.
struct Layer {
    const std::uint32_t* argb = nullptr;
    int w = 0, h = 0;
    int x = 0, y = 0;
    bool halfTurned = false;
    std::uint32_t tint = 0xFFFFFFFFu;
};

// The layers, first lowest, blended over one another on a clear picture w x h (straight
// alpha, 0xAARRGGBB): what blending each over an output in turn would give there.
std::vector<std::uint32_t> layPixels(const std::vector<Layer>& layers, int w, int h);

}  // namespace eng::art
