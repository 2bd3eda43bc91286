// Two colour channels are blended in one word (0x00RR00BB and 0x00AA00GG), on premultiplied
// pixels so that the transparent edge of a picture never darkens it.
#include "art/TurnedPixels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng::art {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kOne = 1 << 16;  // fixed point: 16 bits of fraction

std::uint32_t premultiplied(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    const auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (times((p >> 16) & 255) << 16) | (times((p >> 8) & 255) << 8) |
           times(p & 255);
}

// (255 << 16) / a, rounded: a channel c over alpha a is (c * this + half) >> 16.
const std::array<std::uint32_t, 256>& unpremultiplyTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t a = 1; a < 256; ++a) t[a] = ((255u << 16) + a / 2) / a;
        return t;
    }();
    return table;
}

std::uint32_t straight(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    const std::uint32_t k = unpremultiplyTable()[a];
    const auto over = [k](std::uint32_t c) { return std::min(255u, (c * k + (1u << 15)) >> 16); };
    return (a << 24) | (over((p >> 16) & 255) << 16) | (over((p >> 8) & 255) << 8) | over(p & 255);
}

// p + (q - p) * f / 256 on each channel, f in 0..256.
std::uint32_t lerp(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((p & 0xFF00FFu) * g + (q & 0xFF00FFu) * f + 0x800080u) >> 8);
    const std::uint32_t ag = (((p >> 8) & 0xFF00FFu) * g + ((q >> 8) & 0xFF00FFu) * f + 0x800080u);
    return (rb & 0xFF00FFu) | (ag & 0xFF00FF00u);
}
}  // namespace

void turnedSize(int w, int h, float degrees, int& outW, int& outH) {
    const float r = degrees * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    outW = int(std::ceil(std::fabs(cs) * float(w) + std::fabs(sn) * float(h))) + 2;
    outH = int(std::ceil(std::fabs(sn) * float(w) + std::fabs(cs) * float(h))) + 2;
}

void turnPixels(const std::uint32_t* src, int w, int h, float degrees,
                std::vector<std::uint32_t>& out, int& outW, int& outH) {
    turnPixels(src, w, h, w, h, degrees, out, outW, outH);
}

void turnPixels(const std::uint32_t* src, int w, int h, int shownW, int shownH, float degrees,
                std::vector<std::uint32_t>& out, int& outW, int& outH) {
    turnedSize(shownW, shownH, degrees, outW, outH);
    out.assign(std::size_t(outW) * outH, 0);
    // Pixels outside the picture are clear; only samples on its edge test for them.
    const auto at = [&](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return premultiplied(src[std::size_t(y) * w + x]);
    };
    const float r = degrees * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    const float ocx = float(outW) / 2, ocy = float(outH) / 2;
    // Source pixels per shown pixel.
    const float kx = float(w) / float(shownW), ky = float(h) / float(shownH);
    // Stepping one pixel right in the output steps (cs, -sn) in the shown picture.
    const int stepX = int(std::lround(cs * kx * kOne)), stepY = int(std::lround(-sn * ky * kOne));
    for (int y = 0; y < outH; ++y) {
        const float dx = 0.5f - ocx, dy = float(y) + 0.5f - ocy;
        // Source position of the row's first pixel in fixed point, one pixel on so that every
        // sample that touches the picture is at a positive position.
        const float shownX = cs * dx + sn * dy + float(shownW) / 2,
                    shownY = -sn * dx + cs * dy + float(shownH) / 2;
        int sx = int(std::lround((shownX * kx - 0.5f + 1) * kOne));
        int sy = int(std::lround((shownY * ky - 0.5f + 1) * kOne));
        std::uint32_t* row = &out[std::size_t(y) * outW];
        for (int x = 0; x < outW; ++x, sx += stepX, sy += stepY) {
            if (sx < 0 || sy < 0) continue;
            const int x0 = (sx >> 16) - 1, y0 = (sy >> 16) - 1;
            if (x0 >= w || y0 >= h) continue;
            std::uint32_t p00, p10, p01, p11;
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < w && y0 + 1 < h) {
                const std::uint32_t* p = &src[std::size_t(y0) * w + x0];
                p00 = premultiplied(p[0]), p10 = premultiplied(p[1]);
                p01 = premultiplied(p[w]), p11 = premultiplied(p[w + 1]);
            } else {
                p00 = at(x0, y0), p10 = at(x0 + 1, y0), p01 = at(x0, y0 + 1),
                p11 = at(x0 + 1, y0 + 1);
            }
            const std::uint32_t fx = std::uint32_t(sx & (kOne - 1)) >> 8,
                                fy = std::uint32_t(sy & (kOne - 1)) >> 8;
            row[x] = straight(lerp(lerp(p00, p10, fx), lerp(p01, p11, fx), fy));
        }
    }
}

}  // namespace eng::art
