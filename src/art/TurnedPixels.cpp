// Two colour channels are blended in one word (0x00RR00BB and 0x00AA00GG), on premultiplied
// pixels so that the transparent edge of a picture never darkens it.
#include "art/TurnedPixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
#include <immintrin.h>
#endif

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

namespace {
// Where the pixels of a turned picture (outW x outH) sample its upright one: pixel x of row y
// at (rowX + x * stepX, rowY + x * stepY), in fixed point, one pixel on so that every sample
// that touches the picture is at a positive position.
struct Sampling {
    Sampling(int w, int h, int shownW, int shownH, float degrees) : w(w), h(h) {
        turnedSize(shownW, shownH, degrees, outW, outH);
        const float r = degrees * kPi / 180.0f;
        cs = std::cos(r), sn = std::sin(r);
        ocx = float(outW) / 2, ocy = float(outH) / 2;
        halfW = float(shownW) / 2, halfH = float(shownH) / 2;
        // Source pixels per shown pixel.
        kx = float(w) / float(shownW), ky = float(h) / float(shownH);
        // Stepping one pixel right in the output steps (cs, -sn) in the shown picture.
        stepX = int(std::lround(cs * kx * kOne));
        stepY = int(std::lround(-sn * ky * kOne));
    }
    void rowStart(int y, int& sx, int& sy) const {
        const float dx = 0.5f - ocx, dy = float(y) + 0.5f - ocy;
        const float shownX = cs * dx + sn * dy + halfW, shownY = -sn * dx + cs * dy + halfH;
        sx = int(std::lround((shownX * kx - 0.5f + 1) * kOne));
        sy = int(std::lround((shownY * ky - 0.5f + 1) * kOne));
    }
    // The premultiplied sample at (sx, sy) of the straight-alpha src; clear off the picture.
    std::uint32_t at(const std::uint32_t* src, int sx, int sy) const {
        if (inner(sx, sy)) return within(src, sx, sy);
        if (sx < 0 || sy < 0) return 0;
        const int x0 = (sx >> 16) - 1, y0 = (sy >> 16) - 1;
        if (x0 >= w || y0 >= h) return 0;
        // On the picture's edge: taps outside it are clear.
        const auto tap = [&](int x, int y) -> std::uint32_t {
            if (x < 0 || y < 0 || x >= w || y >= h) return 0;
            return premultiplied(src[std::size_t(y) * w + x]);
        };
        const std::uint32_t fx = std::uint32_t(sx & (kOne - 1)) >> 8,
                            fy = std::uint32_t(sy & (kOne - 1)) >> 8;
        return lerp(lerp(tap(x0, y0), tap(x0 + 1, y0), fx),
                    lerp(tap(x0, y0 + 1), tap(x0 + 1, y0 + 1), fx), fy);
    }
    // Whether all four taps of the sample at (sx, sy) lie within the picture.
    bool inner(int sx, int sy) const {
        const int x0 = (sx >> 16) - 1, y0 = (sy >> 16) - 1;
        return x0 >= 0 && y0 >= 0 && x0 + 1 < w && y0 + 1 < h;
    }
    // The sample `at` gives, for one whose taps are all within the picture.
    std::uint32_t within(const std::uint32_t* src, int sx, int sy) const {
        const std::uint32_t* p = &src[std::size_t((sy >> 16) - 1) * w + (sx >> 16) - 1];
        std::uint32_t p00 = p[0], p10 = p[1], p01 = p[w], p11 = p[w + 1];
        if ((p00 & p10 & p01 & p11) < 0xFF000000u) {
            p00 = premultiplied(p00), p10 = premultiplied(p10);
            p01 = premultiplied(p01), p11 = premultiplied(p11);
        }
        if (p00 == p10 && p00 == p01 && p00 == p11) return p00;  // a flat part: any blend of it
        const std::uint32_t fx = std::uint32_t(sx & (kOne - 1)) >> 8,
                            fy = std::uint32_t(sy & (kOne - 1)) >> 8;
        return lerp(lerp(p00, p10, fx), lerp(p01, p11, fx), fy);
    }
    // Narrows [lo, hi) to the pixels whose position start + x * step lies in [0, limit): the
    // rest sample nothing. A pixel to spare each side; `at` tests those.
    static void narrow(int& lo, int& hi, int start, int step, double limit) {
        if (step == 0) {
            if (start < 0 || start >= limit) hi = lo;
            return;
        }
        double a = -double(start) / step, b = (limit - double(start)) / step;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, int(std::floor(std::max(a, double(lo)))) - 1);
        hi = std::min(hi, int(std::ceil(std::min(b, double(hi)))) + 1);
    }
    int w, h, outW = 0, outH = 0, stepX = 0, stepY = 0;
    float cs = 1, sn = 0, ocx = 0, ocy = 0, halfW = 0, halfH = 0, kx = 1, ky = 1;
};

// Each 8-bit channel of p times k / 255, rounded.
std::uint32_t scaled(std::uint32_t p, std::uint32_t k) {
    std::uint32_t rb = (p & 0xFF00FFu) * k + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t ag = ((p >> 8) & 0xFF00FFu) * k + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// The premultiplied p tinted: each colour channel times the tint's, all times its alpha.
std::uint32_t tinted(std::uint32_t p, std::uint32_t tint) {
    const std::uint32_t ta = tint >> 24;
    const auto times = [](std::uint32_t c, std::uint32_t k) { return (c * k + 127) / 255; };
    std::uint32_t out = times(p >> 24, ta) << 24;
    for (int shift : {16, 8, 0})
        out |= times(times((p >> shift) & 255u, (tint >> shift) & 255u), ta) << shift;
    return out;
}
#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
bool hasEightAtOnce() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// p + (q - p) * f / 256 on 16-bit channels, rounded as lerp does.
__attribute__((target("avx2"))) inline __m256i mix(__m256i p, __m256i q, __m256i f) {
    const __m256i g = _mm256_sub_epi16(_mm256_set1_epi16(256), f);
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(p, g), _mm256_mullo_epi16(q, f));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// Of two sets of four tap pairs (left tap in the low word), the eight left taps and the eight
// right ones in order.
__attribute__((target("avx2"))) inline __m256i leftTaps(__m256i first, __m256i last) {
    const __m256i apart = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    return _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(first, apart),
                                     _mm256_permutevar8x32_epi32(last, apart), 0x20);
}
__attribute__((target("avx2"))) inline __m256i rightTaps(__m256i first, __m256i last) {
    const __m256i apart = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    return _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(first, apart),
                                     _mm256_permutevar8x32_epi32(last, apart), 0x31);
}

// Samples of pixels x, x + 1, ... of a row (whose pixel 0 samples at (sx, sy)) eight at a time,
// as Sampling::within does, while all their taps lie within the picture and are opaque: stored
// as they are. Returns the first pixel not done.
__attribute__((target("avx2"))) int opaqueEights(const std::uint32_t* src, int w, int sx, int sy,
                                                 int stepX, int stepY, int x, int end,
                                                 std::uint32_t* row) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i vx = _mm256_add_epi32(_mm256_set1_epi32(sx + x * stepX),
                                  _mm256_mullo_epi32(lane, _mm256_set1_epi32(stepX)));
    __m256i vy = _mm256_add_epi32(_mm256_set1_epi32(sy + x * stepY),
                                  _mm256_mullo_epi32(lane, _mm256_set1_epi32(stepY)));
    const __m256i eightX = _mm256_set1_epi32(8 * stepX), eightY = _mm256_set1_epi32(8 * stepY);
    const __m256i one = _mm256_set1_epi32(1), width = _mm256_set1_epi32(w);
    const __m256i opaque = _mm256_set1_epi32(int(0xFF000000u)), zero = _mm256_setzero_si256();
    const __m256i fraction = _mm256_set1_epi32(0xFF00);
    for (; x + 8 <= end; x += 8) {
        const __m256i x0 = _mm256_sub_epi32(_mm256_srai_epi32(vx, 16), one);
        const __m256i y0 = _mm256_sub_epi32(_mm256_srai_epi32(vy, 16), one);
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(y0, width), x0);
        // A sample's two taps side by side are one 64-bit load: gathers cost by the element, so
        // four gathers of four pairs rather than four of eight taps.
        const auto* base = reinterpret_cast<const long long*>(src);
        const __m256i below = _mm256_add_epi32(at, width);
        const __m256i topFirst = _mm256_i32gather_epi64(base, _mm256_castsi256_si128(at), 4);
        const __m256i topLast = _mm256_i32gather_epi64(base, _mm256_extracti128_si256(at, 1), 4);
        const __m256i lowFirst = _mm256_i32gather_epi64(base, _mm256_castsi256_si128(below), 4);
        const __m256i lowLast = _mm256_i32gather_epi64(base, _mm256_extracti128_si256(below, 1), 4);
        const __m256i p00 = leftTaps(topFirst, topLast), p10 = rightTaps(topFirst, topLast);
        const __m256i p01 = leftTaps(lowFirst, lowLast), p11 = rightTaps(lowFirst, lowLast);
        const __m256i all =
            _mm256_and_si256(_mm256_and_si256(p00, p10), _mm256_and_si256(p01, p11));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(all, opaque), opaque)) != -1)
            break;
        // Each pixel's fractions, in the four 16-bit channels it unpacks to.
        const __m256i fx32 = _mm256_srli_epi32(_mm256_and_si256(vx, fraction), 8);
        const __m256i fy32 = _mm256_srli_epi32(_mm256_and_si256(vy, fraction), 8);
        const __m256i fx = _mm256_or_si256(fx32, _mm256_slli_epi32(fx32, 16));
        const __m256i fy = _mm256_or_si256(fy32, _mm256_slli_epi32(fy32, 16));
        const __m256i fxLo = _mm256_unpacklo_epi32(fx, fx), fxHi = _mm256_unpackhi_epi32(fx, fx);
        const __m256i fyLo = _mm256_unpacklo_epi32(fy, fy), fyHi = _mm256_unpackhi_epi32(fy, fy);
        const __m256i outLo =
            mix(mix(_mm256_unpacklo_epi8(p00, zero), _mm256_unpacklo_epi8(p10, zero), fxLo),
                mix(_mm256_unpacklo_epi8(p01, zero), _mm256_unpacklo_epi8(p11, zero), fxLo), fyLo);
        const __m256i outHi =
            mix(mix(_mm256_unpackhi_epi8(p00, zero), _mm256_unpackhi_epi8(p10, zero), fxHi),
                mix(_mm256_unpackhi_epi8(p01, zero), _mm256_unpackhi_epi8(p11, zero), fxHi), fyHi);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_packus_epi16(outLo, outHi));
        vx = _mm256_add_epi32(vx, eightX);
        vy = _mm256_add_epi32(vy, eightY);
    }
    return x;
}
#else
bool hasEightAtOnce() {
    return false;
}
int opaqueEights(const std::uint32_t*, int, int, int, int, int, int x, int, std::uint32_t*) {
    return x;
}
#endif
}  // namespace

void turnPixels(const std::uint32_t* src, int w, int h, int shownW, int shownH, float degrees,
                std::vector<std::uint32_t>& out, int& outW, int& outH) {
    const Sampling s(w, h, shownW, shownH, degrees);
    outW = s.outW, outH = s.outH;
    out.assign(std::size_t(outW) * outH, 0);
    for (int y = 0; y < outH; ++y) {
        int sx = 0, sy = 0;
        s.rowStart(y, sx, sy);
        std::uint32_t* row = &out[std::size_t(y) * outW];
        for (int x = 0; x < outW; ++x, sx += s.stepX, sy += s.stepY)
            row[x] = straight(s.at(src, sx, sy));
    }
}

void drawTurned(const std::uint32_t* src, int srcW, int srcH, int w, int h, float degrees,
                std::uint32_t tint, std::uint32_t* out, int pitch, int left, int top,
                const PixelClip& clip) {
    const Sampling s(srcW, srcH, w, h, degrees);
    const int y0 = std::max(top, clip.y0), y1 = std::min(top + s.outH, clip.y1);
    const int x0 = std::max(left, clip.x0) - left, x1 = std::min(left + s.outW, clip.x1) - left;
    const bool plain = tint == 0xFFFFFFFFu;
    const double limitX = double(srcW + 1) * kOne, limitY = double(srcH + 1) * kOne;
    for (int y = y0; y < y1; ++y) {
        int sx = 0, sy = 0;
        s.rowStart(y - top, sx, sy);
        int lo = x0, hi = x1;
        Sampling::narrow(lo, hi, sx, s.stepX, limitX);
        Sampling::narrow(lo, hi, sy, s.stepY, limitY);
        // Where all four taps lie within the picture (most of it) they need no tests.
        int innerLo = lo, innerHi = hi;
        Sampling::narrow(innerLo, innerHi, sx - kOne, s.stepX, double(srcW - 1) * kOne);
        Sampling::narrow(innerLo, innerHi, sy - kOne, s.stepY, double(srcH - 1) * kOne);
        const auto inner = [&](int x) { return s.inner(sx + x * s.stepX, sy + x * s.stepY); };
        while (innerLo < innerHi && !inner(innerLo)) ++innerLo;
        while (innerHi > innerLo && !inner(innerHi - 1)) --innerHi;
        if (innerLo >= innerHi) innerLo = innerHi = hi;
        std::uint32_t* row = out + std::ptrdiff_t(y) * pitch + left;
        const auto put = [&](int x, std::uint32_t p) {
            if (!plain) p = tinted(p, tint);
            const std::uint32_t a = p >> 24;
            if (a == 255)
                row[x] = p;
            else if (a != 0)
                row[x] = p + scaled(row[x], 255 - a);
        };
        for (int x = lo; x < innerLo; ++x) put(x, s.at(src, sx + x * s.stepX, sy + x * s.stepY));
        for (int x = innerLo; x < innerHi;) {
            if (plain && hasEightAtOnce())
                x = opaqueEights(src, srcW, sx, sy, s.stepX, s.stepY, x, innerHi, row);
            // The rest, and a group of eight with a soft or clear pixel among its taps.
            for (const int end = std::min(innerHi, x + 8); x < end; ++x)
                put(x, s.within(src, sx + x * s.stepX, sy + x * s.stepY));
        }
        for (int x = innerHi; x < hi; ++x) put(x, s.at(src, sx + x * s.stepX, sy + x * s.stepY));
    }
}

}  // namespace eng::art
