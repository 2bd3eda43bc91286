/*
 * Composites the layers in list order into one buffer that starts clear, then converts that buffer
 * in place and returns it. Each source pixel is tinted, premultiplied by its tinted alpha and
 * blended over what earlier layers left. Because the buffer stays premultiplied until the last
 * layer is down, the division by alpha happens once per pixel.
 */
#include "art/LayeredPixels.h"

#include <algorithm>

namespace eng::art {

namespace {
std::uint32_t channel(std::uint32_t v, int shift) {
    return (v >> shift) & 255u;
}
// Product of two 0..255 values rescaled to 0..255 and rounded; 255 leaves the other unchanged, and
// 128 by 128 gives 64.
std::uint32_t times(std::uint32_t a, std::uint32_t b) {
    return (a * b + 127) / 255;
}
}  // namespace

std::vector<std::uint32_t> layPixels(const std::vector<Layer>& layers, int w, int h) {
    // Premultiplied while laying (blending over is then the same sum for every channel),
    // straight at the end.
    std::vector<std::uint32_t> pre(std::size_t(w) * std::size_t(h), 0);
    for (const Layer& l : layers) {
        const std::uint32_t ta = channel(l.tint, 24), tr = channel(l.tint, 16),
                            tg = channel(l.tint, 8), tb = channel(l.tint, 0);
        // Clipping to the output also keeps the source indices below within the layer; one wholly
        // outside gives empty loops.
        const int x0 = std::max(0, l.x), x1 = std::min(w, l.x + l.w);
        const int y0 = std::max(0, l.y), y1 = std::min(h, l.y + l.h);
        for (int y = y0; y < y1; ++y) {
            const int sy = l.halfTurned ? l.h - 1 - (y - l.y) : y - l.y;
            const std::uint32_t* row = l.argb + std::size_t(sy) * std::size_t(l.w);
            std::uint32_t* out = pre.data() + std::size_t(y) * std::size_t(w);
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t s = row[l.halfTurned ? l.w - 1 - (x - l.x) : x - l.x];
                const std::uint32_t a = times(channel(s, 24), ta);
                if (a == 0) continue;
                const std::uint32_t r = times(times(channel(s, 16), tr), a),
                                    g = times(times(channel(s, 8), tg), a),
                                    b = times(times(channel(s, 0), tb), a);
                const std::uint32_t d = out[x], keep = 255 - a;
                // A shortcut only: the full sum gives the same here, as keep or d is 0.
                if (a == 255 || d == 0) {  // nothing beneath shows
                    out[x] = a << 24 | r << 16 | g << 8 | b;
                    continue;
                }
                // No channel carries into its neighbour: colour never exceeds alpha, and alpha is
                // at most a + (255 - a).
                out[x] = (a + times(channel(d, 24), keep)) << 24 |
                         (r + times(channel(d, 16), keep)) << 16 |
                         (g + times(channel(d, 8), keep)) << 8 | (b + times(channel(d, 0), keep));
            }
        }
    }
    for (std::uint32_t& p : pre) {
        const std::uint32_t a = channel(p, 24);
        // Clear pixels would divide by zero; opaque ones are already straight.
        if (a == 0 || a == 255) continue;
        const auto straight = [&](int shift) {
            // With alpha 128, a stored 64 becomes (64 * 255 + 64) / 128 = 128.
            return std::min<std::uint32_t>(255, (channel(p, shift) * 255 + a / 2) / a);
        };
        p = a << 24 | straight(16) << 16 | straight(8) << 8 | straight(0);
    }
    return pre;
}

}  // namespace eng::art
