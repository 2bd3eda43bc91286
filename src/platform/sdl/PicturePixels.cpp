#include "platform/sdl/PicturePixels.h"

#include <algorithm>

namespace eng::sdl {

namespace {
constexpr int kPaintBandPixels = 64 * 1024;

// The rows in reverse order (a mirror image top to bottom).
void flipRows(std::vector<std::uint32_t>& px, int w, int h) {
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(px.begin() + std::ptrdiff_t(y) * w, px.begin() + std::ptrdiff_t(y + 1) * w,
                         px.begin() + std::ptrdiff_t(h - 1 - y) * w);
}

// The pixels turned by quarter turns clockwise (1, 2 or 3); w and h become the new size.
std::vector<std::uint32_t> turn(const std::vector<std::uint32_t>& src, int& w, int& h,
                                int quarters) {
    std::vector<std::uint32_t> dst(src.size());
    const int sw = w, sh = h;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const std::uint32_t p = src[std::size_t(y) * sw + x];
            if (quarters == 1)
                dst[std::size_t(x) * sh + (sh - 1 - y)] = p;
            else if (quarters == 2)
                dst[std::size_t(sh - 1 - y) * sw + (sw - 1 - x)] = p;
            else
                dst[std::size_t(sw - 1 - x) * sh + y] = p;
        }
    if (quarters != 2) std::swap(w, h);
    return dst;
}
}  // namespace

std::vector<std::uint32_t> paintUpright(art::ArtPainter& painter, const std::string& name, int w,
                                        int h) {
    std::vector<std::uint32_t> pixels(std::size_t(w) * h);
    const int bandRows = std::max(1, kPaintBandPixels / w);
    for (int row = 0; row < h; row += bandRows) {
        const int rows = std::min(bandRows, h - row);
        art::Canvas band(w, h, row, rows);
        painter.paint(name, band);
        band.toArgb32(pixels.data() + std::size_t(row) * w, row, rows);
    }
    return pixels;
}

PicturePixels finishPicture(std::vector<std::uint32_t> upright, int w, int h, int quarterTurns,
                            bool flipped) {
    PicturePixels p;
    p.w = w;
    p.h = h;
    if (flipped) flipRows(upright, w, h);
    p.argb = quarterTurns ? turn(upright, p.w, p.h, quarterTurns) : std::move(upright);
    std::tie(p.opaqueTop, p.opaqueBottom) = opaqueRows(p.argb, p.w, p.h);
    return p;
}

std::pair<int, int> opaqueRows(const std::vector<std::uint32_t>& px, int w, int h) {
    int bestTop = 0, bestBottom = 0, runTop = -1;
    for (int y = 0; y <= h; ++y) {
        bool opaque = y < h;
        for (int x = 0; opaque && x < w; ++x) opaque = (px[std::size_t(y) * w + x] >> 24) == 255u;
        if (opaque && runTop < 0) runTop = y;
        if (!opaque && runTop >= 0) {
            if (y - runTop > bestBottom - bestTop) bestTop = runTop, bestBottom = y;
            runTop = -1;
        }
    }
    return {bestTop, bestBottom};
}

}  // namespace eng::sdl
