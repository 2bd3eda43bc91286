/*
 * Turns a picture's name into finished pixels in two steps. paintUpright gathers the bands into
 * one row-major array, and finishPicture mirrors it, turns it and then measures its opaque
 * rectangle. The functions share no state, so the painter passed in is the only thing callers on
 * different threads must keep apart.
 */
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
    // With one quarter turn of a 3 x 2 picture, the new rows are 2 wide and the pixel at (0, 0)
    // lands at column 1 of row 0, the top right corner.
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
    // A picture 300 wide gets bands of 218 rows; one wider than 65536 still gets one row, so the
    // loop advances.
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
    // Mirroring comes before turning, since the two do not commute for odd quarter turns. The
    // opaque area is measured last because it must describe the final pixels and their possibly
    // swapped size.
    if (flipped) flipRows(upright, w, h);
    p.argb = quarterTurns ? turn(upright, p.w, p.h, quarterTurns) : std::move(upright);
    p.opaque = opaqueArea(p.argb, p.w, p.h);
    return p;
}

OpaqueArea opaqueArea(const std::vector<std::uint32_t>& px, int w, int h) {
    const auto opaque = [&](int x, int y) { return (px[std::size_t(y) * w + x] >> 24) == 255u; };
    if (w <= 0 || h <= 0) return {};
    const int middle = h / 2;
    int left = 0, right = 0;  // the longest opaque run of the middle row, [left, right)
    for (int x = 0; x < w;) {
        if (!opaque(x, middle)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < w && opaque(x, middle)) ++x;
        // Strictly longer, so the leftmost of equal runs wins: opaque columns 1-3 and 6-8 give [1,
        // 4).
        if (x - start > right - left) left = start, right = x;
    }
    if (right <= left) return {};
    const auto rowOpaque = [&](int y) {
        for (int x = left; x < right; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    // Starts from the middle row, already known to be opaque over [left, right), and stops at the
    // first row with a gap on either side.
    int top = middle, bottom = middle + 1;
    while (top > 0 && rowOpaque(top - 1)) --top;
    while (bottom < h && rowOpaque(bottom)) ++bottom;
    return {left, top, right - left, bottom - top};
}

}  // namespace eng::sdl
