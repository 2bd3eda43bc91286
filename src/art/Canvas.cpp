// Scanline rasteriser with supersampled coverage (5 sub-rows, exact horizontal coverage).
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace eng::art {

namespace {
constexpr int kSubRows = 5;
constexpr float kPi = 3.14159265358979f;

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
}  // namespace

// Takes channels in 0..255 but alpha in 0..1. The colour is not premultiplied; blend and shade do
// that when they store it.
Rgba rgb(int r, int g, int b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// `t` is not limited here: values outside 0..1 run past the two colours, which is why Paint::at
// clamps first.
Rgba mix(const Rgba& p, const Rgba& q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
            p.a + (q.a - p.a) * t};
}

Rgba Paint::at(float x, float y) const {
    switch (kind) {
        case Kind::Flat:
            return c0;
        case Kind::Linear: {
            float dx = p1.x - p0.x, dy = p1.y - p0.y;
            float len2 = dx * dx + dy * dy;
            // Projects the point onto the line from p0 to p1. With p0 at (0, 0) and p1 at (10, 0),
            // x = 2.5 gives 25 / 100 = 0.25. If both points coincide, the paint is c0 throughout.
            float t = len2 > 0 ? ((x - p0.x) * dx + (y - p0.y) * dy) / len2 : 0;
            return mix(c0, c1, clamp01(t));
        }
        case Kind::Radial: {
            float dx = x - p0.x, dy = y - p0.y;
            // For a radial paint p0 is the centre and p1.x holds the radius; p1.y is not read.
            float t = p1.x > 0 ? std::sqrt(dx * dx + dy * dy) / p1.x : 0;
            return mix(c0, c1, clamp01(t));
        }
    }
    return c0;
}

// --- Path ---

void Path::moveTo(Pt p) {
    mContours.push_back({p});
    mOpen = true;
}

void Path::lineTo(Pt p) {
    // With no open contour the point becomes the start of a new one, so a line after close() does
    // not continue from the closed shape. The point is then stored twice, which is harmless
    // because fill drops edges without height.
    if (!mOpen) moveTo(p);
    mContours.back().push_back(p);
}

void Path::cubicTo(Pt c1, Pt c2, Pt end) {
    if (!mOpen) moveTo(c1);
    // A copy, not a reference: lineTo appends to this same vector and may move its storage.
    Pt s = mContours.back().back();
    float span = std::hypot(c1.x - s.x, c1.y - s.y) + std::hypot(c2.x - c1.x, c2.y - c1.y) +
                 std::hypot(end.x - c2.x, end.y - c2.y);
    // The control polygon is at least as long as the curve, so this gives about one segment for
    // every two units: a span of 40 makes 20 steps. The length is in path units, before the canvas
    // transform is applied.
    int steps = std::clamp(int(span / 2.0f), 6, 64);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps), u = 1 - t;
        float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        lineTo(
            {a * s.x + b * c1.x + c * c2.x + d * end.x, a * s.y + b * c1.y + c * c2.y + d * end.y});
    }
}

void Path::quadTo(Pt c, Pt end) {
    if (!mOpen) moveTo(c);
    Pt s = mContours.back().back();
    // Placing the cubic's control points two thirds of the way towards the quadratic's single one
    // gives exactly the same curve.
    cubicTo({s.x + 2.0f / 3 * (c.x - s.x), s.y + 2.0f / 3 * (c.y - s.y)},
            {end.x + 2.0f / 3 * (c.x - end.x), end.y + 2.0f / 3 * (c.y - end.y)}, end);
}

void Path::close() {
    // No closing point is added, since fill joins the last point of each contour to its first
    // anyway. This only makes the next lineTo start afresh.
    mOpen = false;
}

void Path::rect(float x, float y, float w, float h) {
    polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Path::roundedRect(float x, float y, float w, float h, float radius) {
    // The radius is held to half the shorter side so that opposite corners cannot overlap; at zero
    // or below the shape is a plain rectangle.
    float r = std::min({radius, w / 2, h / 2});
    if (r <= 0) return rect(x, y, w, h);
    constexpr float k = 0.5523f;  // cubic approximation of a quarter circle
    moveTo({x + r, y});
    lineTo({x + w - r, y});
    cubicTo({x + w - r + k * r, y}, {x + w, y + r - k * r}, {x + w, y + r});
    lineTo({x + w, y + h - r});
    cubicTo({x + w, y + h - r + k * r}, {x + w - r + k * r, y + h}, {x + w - r, y + h});
    lineTo({x + r, y + h});
    cubicTo({x + r - k * r, y + h}, {x, y + h - r + k * r}, {x, y + h - r});
    lineTo({x, y + r});
    cubicTo({x, y + r - k * r}, {x + r - k * r, y}, {x + r, y});
    close();
}

void Path::ellipse(float cx, float cy, float rx, float ry) {
    // The number of sides grows with size: a circle of radius 10 gets 24 sides, each about 2.6
    // units long. The loop stops one short of a full turn because that point would repeat the
    // first.
    int steps = std::clamp(int((rx + ry) * 1.2f), 16, 160);
    moveTo({cx + rx, cy});
    for (int i = 1; i < steps; ++i) {
        float t = 2 * kPi * float(i) / float(steps);
        lineTo({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    close();
}

void Path::polygon(const std::vector<Pt>& points) {
    if (points.size() < 3) return;
    mContours.push_back(points);
    mOpen = false;
}

// Opposite turning sense cancels the winding number: where a shape counted +1 is overlapped by its
// reversed inner part, the sum is 0 and fill leaves a hole.
void Path::addReversed(const Path& other) {
    for (auto contour : other.mContours) {
        std::reverse(contour.begin(), contour.end());
        mContours.push_back(std::move(contour));
    }
    mOpen = false;
}

void Path::roundedRing(float x, float y, float w, float h, float radius, float t) {
    roundedRect(x, y, w, h, radius);
    Path inner;
    // Taking the thickness off the radius as well keeps the ring equally wide round its corners.
    inner.roundedRect(x + t, y + t, w - 2 * t, h - 2 * t, std::max(0.0f, radius - t));
    addReversed(inner);
}

// Builds the stroke from one quad per segment and a disc at the points, which rounds the joins and
// ends. They overlap freely, as fill counts any non-zero winding as inside.
void Path::strokePolyline(const std::vector<Pt>& pts, float width, bool closed) {
    if (pts.size() < 2) return;
    float h = width / 2;
    std::size_t n = pts.size();
    std::size_t segs = closed ? n : n - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        Pt p = pts[i], q = pts[(i + 1) % n];
        float dx = q.x - p.x, dy = q.y - p.y;
        float len = std::hypot(dx, dy);
        // Repeated points have no direction, and the division by `len` below needs one.
        if (len <= 1e-6f) continue;
        float nx = -dy / len * h, ny = dx / len * h;
        // Every quad keeps the same turning sense, so overlaps stay filled under non-zero.
        polygon({{p.x + nx, p.y + ny},
                 {q.x + nx, q.y + ny},
                 {q.x - nx, q.y - ny},
                 {p.x - nx, p.y - ny}});
        auto& quad = mContours.back();
        float area = 0;
        // The shoelace sum is twice the signed area, so its sign tells the turning sense. A quad
        // turning the other way could cancel a neighbour where they overlap.
        for (std::size_t k = 0; k < 4; ++k)
            area += quad[k].x * quad[(k + 1) % 4].y - quad[(k + 1) % 4].x * quad[k].y;
        if (area < 0) std::reverse(quad.begin(), quad.end());
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Open lines thinner than 1.5 get no disc at their two ends; inner joints keep theirs.
        if (!closed && (i == 0 || i == n - 1) && width < 1.5f) continue;
        ellipse(pts[i].x, pts[i].y, h, h);
        auto& disc = mContours.back();  // same turning sense as the quads above
        float area = 0;
        for (std::size_t k = 0; k < disc.size(); ++k)
            area += disc[k].x * disc[(k + 1) % disc.size()].y -
                    disc[(k + 1) % disc.size()].x * disc[k].y;
        if (area < 0) std::reverse(disc.begin(), disc.end());
    }
}

// --- Xform ---

Xform Xform::then(const Xform& o) const {
    // The result applies this transform first and `o` second, so the order matters: a move by 10
    // followed by a scale of 2 moves by 20, while the reverse order moves by 10.
    return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
            o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}

Xform Xform::rotate(float degrees) {
    float r = degrees * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

// --- Canvas ---

Canvas::Canvas(int width, int height) : Canvas(width, height, 0, height) {}

// mH is the height of the whole picture, but only mRows rows from mTop are stored. Height 100, top
// 95 and 20 rows leave a band of 5. Each initialiser uses earlier ones and they run in declaration
// order, so the members must stay declared in this order.
Canvas::Canvas(int width, int height, int top, int rows)
    : mW(std::max(1, width)),
      mH(std::max(1, height)),
      mTop(std::clamp(top, 0, mH - 1)),
      mRows(std::clamp(rows, 1, mH - mTop)),
      mPx(std::size_t(mW) * mRows * 4, 0.0f) {}

// Draws a straight colour over premultiplied pixels. Half coverage of opaque white on an empty
// pixel stores 0.5 in all four channels. Callers clip first, so x and y lie within the stored
// rows.
void Canvas::blend(int x, int y, const Rgba& c, float coverage) {
    float sa = clamp01(c.a * coverage);
    if (sa <= 0) return;
    float* p = at(x, y);
    float k = 1 - sa;
    p[0] = c.r * sa + p[0] * k;
    p[1] = c.g * sa + p[1] * k;
    p[2] = c.b * sa + p[2] * k;
    p[3] = sa + p[3] * k;
}

// Turns the contours into edges, cuts them with five sample lines per pixel row, and adds up how
// much of each pixel lies inside by the non-zero rule. The paint is then evaluated at pixel
// centres in canvas coordinates, so mXform moves the path but not the gradient.
void Canvas::fill(const Path& path, const Paint& paint) {
    struct Edge {
        float x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    float ymin = 1e9f, ymax = -1e9f, xmin = 1e9f, xmax = -1e9f;
    for (const auto& contour : path.contours()) {
        std::size_t n = contour.size();
        for (std::size_t i = 0; i < n; ++i) {
            Pt p = mXform.apply(contour[i]), q = mXform.apply(contour[(i + 1) % n]);
            xmin = std::min({xmin, p.x, q.x});
            xmax = std::max({xmax, p.x, q.x});
            // A level edge never crosses a sample line, and dropping it also avoids dividing by
            // zero height later.
            if (p.y == q.y) continue;
            // Edges are stored top to bottom, so the original direction is kept apart for the
            // winding count.
            int dir = q.y > p.y ? 1 : -1;
            if (dir < 0) std::swap(p, q);
            edges.push_back({p.x, p.y, q.x, q.y, dir});
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, q.y);
        }
    }
    if (edges.empty()) return;
    // Every row is painted on its own: a band paints the very rows a whole canvas would.
    int row0 = std::max(mTop, int(std::floor(ymin)));
    int row1 = std::min(mTop + mRows - 1, int(std::ceil(ymax)));
    int col0 = std::max(0, int(std::floor(xmin))), col1 = std::min(mW - 1, int(std::ceil(xmax)));
    if (row0 > row1 || col0 > col1) return;
    // Sorted by upper end, so the scan of a sample line can stop at the first edge that starts
    // below it.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    std::vector<float> cover(std::size_t(mW) + 2, 0.0f), run(std::size_t(mW) + 2, 0.0f);
    std::vector<std::pair<float, int>> xs;
    const float w = 1.0f / kSubRows;
    // Adds one sub-row's span without visiting the pixels between its ends. From 1.25 to 4.5,
    // pixel 1 gets 0.75 and pixel 4 gets 0.5 of the weight in `cover`, while `run` rises at 2 and
    // falls at 4, so the later running sum gives pixels 2 and 3 the full weight.
    auto addSpan = [&](float a, float b) {
        a = std::max(a, 0.0f);
        b = std::min(b, float(mW));
        if (b <= a) return;
        int ia = int(a), ib = int(b);
        if (ia == ib) {
            cover[ia] += (b - a) * w;
            return;
        }
        cover[ia] += (float(ia + 1) - a) * w;
        run[ia + 1] += w;
        run[ib] -= w;
        // A span reaching the right border has ib equal to mW, where there is no pixel to cover.
        if (ib < mW) cover[ib] += (b - float(ib)) * w;
    };
    for (int y = row0; y <= row1; ++y) {
        bool any = false;
        for (int s = 0; s < kSubRows; ++s) {
            // Samples sit in the middle of each sub-row, at 0.1, 0.3, 0.5, 0.7 and 0.9 of the
            // pixel.
            float sy = float(y) + (float(s) + 0.5f) * w;
            xs.clear();
            for (const Edge& e : edges) {
                if (e.y0 > sy) break;
                // The lower end is excluded and the upper end included, so a corner shared by two
                // edges of a descending outline is counted once.
                if (sy >= e.y1) continue;
                float t = (sy - e.y0) / (e.y1 - e.y0);
                xs.push_back({e.x0 + (e.x1 - e.x0) * t, e.dir});
            }
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end());
            // A span opens when the winding number leaves 0 and closes when it returns, so
            // overlapping parts merge into one span and are not painted twice.
            int wind = 0;
            float start = 0;
            for (auto [x, dir] : xs) {
                int before = wind;
                wind += dir;
                if (before == 0 && wind != 0)
                    start = x;
                else if (before != 0 && wind == 0)
                    addSpan(start, x), any = true;
            }
        }
        if (!any) continue;
        float acc = 0;
        for (int x = col0; x <= col1 + 1 && x < mW; ++x) {
            // The running sum turns the rises and falls in `run` into full coverage, to which the
            // partial pixels in `cover` are added. Both buffers are zeroed on the way, since the
            // next row reuses them.
            acc += run[x];
            float c = cover[x] + acc;
            cover[x] = 0;
            run[x] = 0;
            // The threshold ignores the tiny remainders that adding and subtracting floats leaves
            // behind.
            if (c > 0.002f)
                blend(x, y, paint.at(float(x) + 0.5f, float(y) + 0.5f), std::min(c, 1.0f));
        }
        // The loop stops before column mW, yet a span ending at the right border writes run[mW];
        // left there, it would pile up from row to row.
        run[std::min(mW, col1 + 2)] = 0;
        run[mW] = 0;
        cover[mW] = 0;
    }
}

// Each mask byte is a coverage from 0 to 255. `pitch` is the distance in bytes between mask rows
// and may be larger than maskW. Pixels falling outside the canvas are skipped.
void Canvas::fillMask(const std::uint8_t* mask, int maskW, int maskH, int pitch, int x0, int y0,
                      const Paint& paint) {
    for (int j = 0; j < maskH; ++j) {
        int y = y0 + j;
        if (!keeps(y)) continue;
        for (int i = 0; i < maskW; ++i) {
            int x = x0 + i;
            if (x < 0 || x >= mW) continue;
            std::uint8_t m = mask[std::size_t(j) * pitch + i];
            if (m) blend(x, y, paint.at(float(x) + 0.5f, float(y) + 0.5f), m / 255.0f);
        }
    }
}

// Source pixels are already premultiplied, so `alpha` scales all four channels and blend, which
// expects a straight colour, is not used. Source rows count from the top of its whole picture: a
// band starting at row 40 drawn with y0 = 10 begins at row 50.
void Canvas::draw(const Canvas& src, int x0, int y0, float alpha) {
    for (int j = src.mTop; j < src.mTop + src.mRows; ++j) {
        int y = y0 + j;
        if (!keeps(y)) continue;
        for (int i = 0; i < src.mW; ++i) {
            int x = x0 + i;
            if (x < 0 || x >= mW) continue;
            const float* s = src.at(i, j);
            float sa = s[3] * alpha;
            if (sa <= 0) continue;
            float* p = at(x, y);
            float k = 1 - sa;
            p[0] = s[0] * alpha + p[0] * k;
            p[1] = s[1] * alpha + p[1] * k;
            p[2] = s[2] * alpha + p[2] * k;
            p[3] = sa + p[3] * k;
        }
    }
}

// Overwrites the pixels instead of blending over them. `fn` returns a straight colour and receives
// whole-picture rows, so a band gets the same values as the full canvas would.
void Canvas::shade(const std::function<Rgba(int, int)>& fn) {
    for (int y = mTop; y < mTop + mRows; ++y)
        for (int x = 0; x < mW; ++x) {
            Rgba c = fn(x, y);
            float* p = at(x, y);
            p[0] = c.r * c.a;
            p[1] = c.g * c.a;
            p[2] = c.b * c.a;
            p[3] = c.a;
        }
}

Canvas Canvas::turned(float degrees) const {
    const float r = degrees * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    // The box around the turned picture plus two pixels, which leaves room for the softened
    // border: 100 x 50 at 0 degrees gives 102 x 52.
    const int w = int(std::ceil(std::fabs(cs) * float(mW) + std::fabs(sn) * float(mH))) + 2;
    const int h = int(std::ceil(std::fabs(sn) * float(mW) + std::fabs(cs) * float(mH))) + 2;
    Canvas out(w, h);
    const float ocx = float(w) / 2, ocy = float(h) / 2, icx = float(mW) / 2, icy = float(mH) / 2;
    // Reads outside the source, or outside its stored rows, count as transparent, so the border
    // fades out instead of repeating edge pixels.
    auto px = [&](int x, int y, int k) {
        if (x < 0 || x >= mW || !keeps(y)) return 0.0f;
        return at(x, y)[k];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Back to the source: turn the other way (premultiplied, so edges stay clean).
            const float dx = float(x) + 0.5f - ocx, dy = float(y) + 0.5f - ocy;
            // The half pixels convert between pixel centres and indices. In the 102 x 52 case
            // above, output pixel (1, 1) lands exactly on source pixel (0, 0).
            const float sx = cs * dx + sn * dy + icx - 0.5f, sy = -sn * dx + cs * dy + icy - 0.5f;
            const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            // Index -1 is still allowed because its right or lower neighbour can be a real pixel;
            // further out, all four neighbours are transparent.
            if (x0 < -1 || y0 < -1 || x0 >= mW || y0 >= mH) continue;
            const float fx = sx - float(x0), fy = sy - float(y0);
            float* p = &out.mPx[(std::size_t(y) * w + x) * 4];
            for (int k = 0; k < 4; ++k)
                p[k] = (px(x0, y0, k) * (1 - fx) + px(x0 + 1, y0, k) * fx) * (1 - fy) +
                       (px(x0, y0 + 1, k) * (1 - fx) + px(x0 + 1, y0 + 1, k) * fx) * fy;
        }
    return out;
}

std::vector<std::uint8_t> Canvas::toRgba8() const {
    std::vector<std::uint8_t> out(std::size_t(mW) * mRows * 4);
    for (std::size_t i = 0; i < std::size_t(mW) * mRows; ++i) {
        const float* p = &mPx[i * 4];
        float a = p[3];
        float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        out[i * 4 + 0] = std::uint8_t(clamp01(p[0] * inv) * 255.0f + 0.5f);
        out[i * 4 + 1] = std::uint8_t(clamp01(p[1] * inv) * 255.0f + 0.5f);
        out[i * 4 + 2] = std::uint8_t(clamp01(p[2] * inv) * 255.0f + 0.5f);
        out[i * 4 + 3] = std::uint8_t(clamp01(a) * 255.0f + 0.5f);
    }
    return out;
}

std::vector<std::uint32_t> Canvas::toArgb32() const {
    std::vector<std::uint32_t> out(std::size_t(mW) * mRows);
    toArgb32(out.data(), mTop, mRows);
    return out;
}

// `row0` counts in the whole picture and is clamped to the stored band, so `out` starts at the
// first row actually held. For a band of rows 10 to 29, asking for 10 rows from 25 writes 5. The
// caller provides room for the rows written, each mW words long.
void Canvas::toArgb32(std::uint32_t* out, int row0, int rows) const {
    // Straight to words: no intermediate byte copy of the whole picture.
    row0 = std::clamp(row0, mTop, mTop + mRows);
    rows = std::clamp(rows, 0, mTop + mRows - row0);
    const std::size_t first = std::size_t(row0 - mTop) * mW, count = std::size_t(rows) * mW;
    const auto byte = [](float v) {
        return std::uint32_t(std::uint8_t(clamp01(v) * 255.0f + 0.5f));
    };
    for (std::size_t i = 0; i < count; ++i) {
        const float* p = &mPx[(first + i) * 4];
        const float a = p[3];
        const float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        out[i] =
            (byte(a) << 24) | (byte(p[0] * inv) << 16) | (byte(p[1] * inv) << 8) | byte(p[2] * inv);
    }
}

}  // namespace eng::art
