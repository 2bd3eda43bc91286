#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "art/TurnedPixels.h"

namespace eng::sdl {

namespace {

// Calls (of the last frame times this one's) past which the two lists are not aligned.
constexpr std::size_t kMostAligned = 256 * 256;

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameFRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Strict comparisons: rectangles that only share an edge do not touch. With x 0, width 10 against
// x 10, the test 10 < 10 fails, so neighbours stay separate regions.
bool touches(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels of a float rectangle, with a pixel to spare for rounding and filtering.
SDL_Rect around(const SDL_FRect& r) {
    // For x 10.4 and width 5.2 the columns run from 9 to 17, so the result is 8 wide.
    const int x0 = int(std::floor(r.x)) - 1, y0 = int(std::floor(r.y)) - 1;
    const int x1 = int(std::ceil(r.x + r.w)) + 1, y1 = int(std::ceil(r.y + r.h)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// The upright box around r turned about its centre, the pivot SDL uses when execute passes a null
// centre. A 100 x 20 picture at 90 degrees needs about 20 x 100; the absolute sine and cosine keep
// both sides positive in any quadrant.
SDL_Rect aroundTurned(const SDL_FRect& r, double degrees) {
    const double t = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::fabs(std::cos(t)), s = std::fabs(std::sin(t));
    const double w = r.w * c + r.h * s, h = r.w * s + r.h * c;
    const double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
    return around(SDL_FRect{float(cx - w / 2), float(cy - h / 2), float(w), float(h)});
}

bool whole(float v) {
    return v == std::floor(v);
}

void drawTurned(SDL_Renderer* renderer, const DrawCall& c, const SDL_Rect* clip,
                SDL_Surface& pixels) {
    SDL_Rect area{0, 0, pixels.w, pixels.h};
    if (clip && !SDL_IntersectRect(clip, &area, &area)) return;
    if (!SDL_IntersectRect(&c.bounds, &area, &area)) return;
    SDL_RenderFlush(renderer);  // what is queued lies beneath
    const std::uint32_t tint =
        std::uint32_t(c.a) << 24 | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    art::drawTurned(c.upright->argb.data(), c.upright->w, c.upright->h, int(c.dst.w), int(c.dst.h),
                    float(c.angle), tint, static_cast<std::uint32_t*>(pixels.pixels),
                    pixels.pitch / 4, c.bounds.x, c.bounds.y,
                    art::PixelClip{area.x, area.y, area.x + area.w, area.y + area.h});
}

// The user data pointer serves as a plain number and is not dereferenced; a texture with none set
// gives 0.
std::uintptr_t serialOf(SDL_Texture* t) {
    return reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(t));
}

void textureSize(SDL_Texture* t, int& w, int& h) {
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
}

// Which calls of a and of b belong to a longest run of calls that both lists make in the same
// order: a call put in or taken out (a card that starts to hide another's rows) leaves the
// calls after it matched, not all shifted.
std::pair<std::vector<bool>, std::vector<bool>> commonCalls(const std::vector<DrawCall>& a,
                                                            const std::vector<DrawCall>& b) {
    std::vector<bool> keptA(a.size(), false), keptB(b.size(), false);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        keptA[head] = keptB[head] = true, ++head;
    std::size_t tailA = a.size(), tailB = b.size();
    while (tailA > head && tailB > head && a[tailA - 1] == b[tailB - 1])
        keptA[--tailA] = keptB[--tailB] = true;
    const std::size_t n = tailA - head, m = tailB - head;
    // What is left between them is short but for a new scene; beyond a size worth aligning,
    // all of it is taken as changed.
    if (n == 0 || m == 0 || n * m > kMostAligned) return {keptA, keptB};
    // The longest common subsequence of the middle parts, by the usual table.
    std::vector<std::uint16_t> len((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& {
        return len[i * (m + 1) + j];
    };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) = a[head + i] == b[head + j] ? std::uint16_t(at(i + 1, j + 1) + 1)
                                                  : std::max(at(i + 1, j), at(i, j + 1));
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (a[head + i] == b[head + j]) {
            keptA[head + i] = keptB[head + j] = true;
            ++i, ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return {keptA, keptB};
}

}  // namespace

bool DrawCall::operator==(const DrawCall& o) const {
    return kind == o.kind && texture == o.texture && serial == o.serial && upright == o.upright &&
           hasSrc == o.hasSrc && (!hasSrc || sameRect(src, o.src)) && sameFRect(dst, o.dst) &&
           angle == o.angle && flip == o.flip && r == o.r && g == o.g && b == o.b && a == o.a &&
           blend == o.blend;
}

void DrawList::fill(const SDL_FRect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a,
                    SDL_BlendMode blend) {
    DrawCall c;
    c.kind = DrawCall::Kind::Fill;
    c.dst = rect;
    c.r = r, c.g = g, c.b = b, c.a = a;
    c.blend = blend;
    c.bounds = around(rect);
    mCalls.push_back(c);
}

void DrawList::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color tint,
                    SDL_BlendMode blend) {
    DrawCall c;
    c.kind = DrawCall::Kind::Copy;
    c.texture = t;
    c.serial = serialOf(t);
    c.hasSrc = src != nullptr;
    if (src) c.src = *src;
    c.dst = SDL_FRect{float(dst.x), float(dst.y), float(dst.w), float(dst.h)};
    c.r = tint.r, c.g = tint.g, c.b = tint.b, c.a = tint.a;
    c.blend = blend;
    // Whole-pixel placement needs no margin, unlike the float calls.
    c.bounds = dst;
    int w = 0, h = 0;
    if (src) {
        w = src->w;
        h = src->h;
    } else {
        textureSize(t, w, h);
    }
    // A 64 x 64 source drawn at 64 x 64 may be clipped; drawn 65 wide it is scaled and may not. If
    // the size query fails, w and h stay 0 and a non-empty dst counts as scaled.
    c.clipSafe = w == dst.w && h == dst.h;
    mCalls.push_back(c);
}

void DrawList::copyF(SDL_Texture* t, const SDL_FRect& dst, SDL_Color tint, SDL_BlendMode blend) {
    DrawCall c;
    c.kind = DrawCall::Kind::CopyF;
    c.texture = t;
    c.serial = serialOf(t);
    c.dst = dst;
    c.r = tint.r, c.g = tint.g, c.b = tint.b, c.a = tint.a;
    c.blend = blend;
    c.bounds = around(dst);
    int w = 0, h = 0;
    textureSize(t, w, h);
    // Size alone is not enough here: at x 10.5 the copy falls between pixels, so the position must
    // be whole too.
    c.clipSafe = whole(dst.x) && whole(dst.y) && dst.w == float(w) && dst.h == float(h);
    mCalls.push_back(c);
}

void DrawList::copyExF(SDL_Texture* t, const SDL_FRect& dst, double angle, SDL_RendererFlip flip,
                       SDL_Color tint, SDL_BlendMode blend) {
    DrawCall c;
    c.kind = DrawCall::Kind::CopyExF;
    c.texture = t;
    c.serial = serialOf(t);
    c.dst = dst;
    c.angle = angle;
    c.flip = flip;
    c.r = tint.r, c.g = tint.g, c.b = tint.b, c.a = tint.a;
    c.blend = blend;
    c.bounds = aroundTurned(dst, angle);
    c.clipSafe = false;
    mCalls.push_back(c);
}

void DrawList::felt(FeltPainter& painter, const SDL_Rect& shown, int fullW, int fullH, int x,
                    int y) {
    DrawCall c;
    c.kind = DrawCall::Kind::Felt;
    c.felt = &painter;
    // src is no texture area here, but setting hasSrc brings it into operator== and fingerprint;
    // otherwise a cloth shifted under the same shown rectangle would compare as unchanged.
    c.hasSrc = true;
    c.src = SDL_Rect{x, y, fullW, fullH};
    c.dst = SDL_FRect{float(shown.x), float(shown.y), float(shown.w), float(shown.h)};
    c.blend = SDL_BLENDMODE_NONE;
    c.bounds = shown;
    mCalls.push_back(c);
}

void DrawList::turned(std::shared_ptr<const UprightPixels> upright, const SDL_FRect& dst,
                      float degrees, SDL_Color tint) {
    DrawCall c;
    c.kind = DrawCall::Kind::Turned;
    c.upright = std::move(upright);
    c.dst = dst;
    c.angle = degrees;
    c.r = tint.r, c.g = tint.g, c.b = tint.b, c.a = tint.a;
    int w = 0, h = 0;
    art::turnedSize(int(dst.w), int(dst.h), degrees, w, h);
    // Placed as a texture of the turned picture would be, centred on dst's centre.
    c.bounds = SDL_Rect{int(std::lround(dst.x + dst.w / 2 - float(w) / 2)),
                        int(std::lround(dst.y + dst.h / 2 - float(h) / 2)), w, h};
    mCalls.push_back(c);
}

std::string DrawList::fingerprint() const {
    std::string key;
    for (const DrawCall& c : mCalls) {
        // The serial stands in for the texture's address, which a later texture may reuse. Commas
        // keep 1,23 apart from 12,3, and the semicolon ends a call.
        key.append(std::to_string(int(c.kind))).append(":").append(std::to_string(c.serial));
        for (float v : {c.dst.x, c.dst.y, c.dst.w, c.dst.h})
            key.append(",").append(std::to_string(v));
        if (c.hasSrc)
            for (int v : {c.src.x, c.src.y, c.src.w, c.src.h})
                key.append(",").append(std::to_string(v));
        key.append(",")
            .append(std::to_string(c.angle))
            .append(",")
            .append(std::to_string(int(c.flip)));
        for (int v : {int(c.r), int(c.g), int(c.b), int(c.a), int(c.blend)})
            key.append(",").append(std::to_string(v));
        key.append(";");
    }
    return key;
}

void DrawList::execute(SDL_Renderer* renderer, const SDL_Rect* clip, SDL_Surface* pixels) const {
    SDL_RenderSetClipRect(renderer, clip);
    for (const DrawCall& c : mCalls) {
        if (clip && !touches(c.bounds, *clip)) continue;
        if (c.kind == DrawCall::Kind::Fill) {
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_RenderFillRectF(renderer, &c.dst);
            continue;
        }
        if (c.kind == DrawCall::Kind::Turned) {
            if (pixels) drawTurned(renderer, c, clip, *pixels);
            continue;
        }
        if (c.kind == DrawCall::Kind::Felt) {
            SDL_Rect area = c.bounds;
            if (clip) SDL_IntersectRect(&c.bounds, clip, &area);
            c.felt->paintFelt(renderer, pixels, c.bounds, c.src.w, c.src.h, c.src.x, c.src.y, area);
            continue;
        }
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_SetTextureBlendMode(c.texture, c.blend);
        switch (c.kind) {
            case DrawCall::Kind::Copy: {
                const SDL_Rect dst{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)};
                SDL_RenderCopy(renderer, c.texture, c.hasSrc ? &c.src : nullptr, &dst);
                break;
            }
            case DrawCall::Kind::CopyF:
                SDL_RenderCopyF(renderer, c.texture, nullptr, &c.dst);
                break;
            case DrawCall::Kind::CopyExF:
                SDL_RenderCopyExF(renderer, c.texture, nullptr, &c.dst, c.angle, nullptr, c.flip);
                break;
            case DrawCall::Kind::Fill:
            case DrawCall::Kind::Felt:
            case DrawCall::Kind::Turned:
                break;
        }
    }
    if (clip) SDL_RenderSetClipRect(renderer, nullptr);
}

std::vector<SDL_Rect> DrawList::changedSince(const DrawList& before, int width, int height) const {
    // The calls both lists share, in the same order, leave their pixels as they were: a pixel
    // outside every other call is drawn by the same calls in the same order in both frames.
    std::vector<SDL_Rect> rects;
    const auto& a = before.mCalls;
    const auto& b = mCalls;
    const auto [keptA, keptB] = commonCalls(a, b);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!keptA[i]) rects.push_back(a[i].bounds);
    for (std::size_t i = 0; i < b.size(); ++i)
        if (!keptB[i]) rects.push_back(b[i].bounds);
    const SDL_Rect screen{0, 0, width, height};
    auto clipToScreen = [&] {
        std::vector<SDL_Rect> kept;
        for (const SDL_Rect& r : rects) {
            SDL_Rect out;
            if (SDL_IntersectRect(&r, &screen, &out)) kept.push_back(out);
        }
        rects.swap(kept);
    };
    clipToScreen();
    if (rects.empty()) return rects;
    // Scaled and turned copies may sample differently when clipped: one that a changed region
    // cuts is drawn whole, so its region grows to hold it.
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawCall& c : b) {
            SDL_Rect shown;
            if (c.clipSafe || !SDL_IntersectRect(&c.bounds, &screen, &shown)) continue;
            bool cut = false, inside = false;
            for (const SDL_Rect& r : rects) {
                if (!touches(shown, r)) continue;
                cut = true;
                if (sameRect(unite(r, shown), r)) inside = true;
            }
            if (cut && !inside) {
                rects.push_back(shown);
                grew = true;
            }
        }
        // Overlapping rectangles become one where that draws no more pixels than both do
        // (cards far apart whose regions meet at a corner stay two), and always where either
        // touches a copy that must be drawn whole: it is then drawn by one of them alone. Two
        // that tile a rectangle (the parts of one picture) become it.
        const auto touchesUnsafe = [&](const SDL_Rect& r) {
            for (const DrawCall& c : b)
                if (!c.clipSafe && touches(c.bounds, r)) return true;
            return false;
        };
        const auto area = [](const SDL_Rect& r) { return long(r.w) * r.h; };
        std::vector<bool> unsafe(rects.size());
        for (std::size_t i = 0; i < rects.size(); ++i) unsafe[i] = touchesUnsafe(rects[i]);
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size();) {
                    const SDL_Rect both = unite(rects[i], rects[j]);
                    const long parts = area(rects[i]) + area(rects[j]);
                    const bool overlap = touches(rects[i], rects[j]);
                    if (area(both) == parts ||
                        (overlap && (area(both) < parts || unsafe[i] || unsafe[j]))) {
                        rects[i] = both;
                        unsafe[i] = touchesUnsafe(both);
                        rects.erase(rects.begin() + std::ptrdiff_t(j));
                        unsafe.erase(unsafe.begin() + std::ptrdiff_t(j));
                        merged = true;
                        j = i + 1;  // the grown rectangle may now meet those passed over
                    } else {
                        ++j;
                    }
                }
        }
        clipToScreen();
    }
    return rects;
}

}  // namespace eng::sdl
