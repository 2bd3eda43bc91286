// Pictures turned by any angle from their upright 8-bit pixels: the geometry and the blend of
// Canvas::turned, in integer sums, so that a card is turned afresh in every frame it turns, or
// drawn turned straight over the pixels of an output.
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

// A part of an output, [x0, x1) x [y0, y1).
struct PixelClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The picture turnPixels would make (from src, srcW x srcH, shown at w x h, turned by
// `degrees`) blended straight over the opaque-or-not 0xAARRGGBB pixels of an output (`pitch`
// words a row), its top left at (left, top), only within `clip` (which must lie within the
// output). tint (0xAARRGGBB) multiplies its colour and alpha as a renderer's colour and alpha
// modulation do. The same pixels come out whatever the clip.
void drawTurned(const std::uint32_t* src, int srcW, int srcH, int w, int h, float degrees,
                std::uint32_t tint, std::uint32_t* out, int pitch, int left, int top,
                const PixelClip& clip);

}  // namespace eng::art
