// Pictures turned by any angle from their upright 8-bit pixels: the geometry and the blend of
// Canvas::turned, in integer sums, so that a card is turned afresh in every frame it turns.
#pragma once
#include <cstdint>
#include <vector>

namespace eng::art {

// The size of a w x h picture turned by `degrees`: its bounding box and a pixel each side.
void turnedSize(int w, int h, float degrees, int& outW, int& outH);

// The straight-alpha 0xAARRGGBB picture src (w x h) turned clockwise by `degrees` about its
// centre, into out (outW x outH, as turnedSize gives; its storage is reused).
void turnPixels(const std::uint32_t* src, int w, int h, float degrees,
                std::vector<std::uint32_t>& out, int& outW, int& outH);
// The same for the picture shown at w x h from pixels of another size (srcW x srcH): a card
// that grows or shrinks as it turns is turned from the pixels it has.
void turnPixels(const std::uint32_t* src, int srcW, int srcH, int w, int h, float degrees,
                std::vector<std::uint32_t>& out, int& outW, int& outH);

}  // namespace eng::art
