// A small anti-aliased vector painter into an RGBA pixel buffer: the card and UI art is drawn with
// it.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace eng::art {

struct Pt {
    float x = 0, y = 0;
};

// Straight (non-premultiplied) colour with components 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
};
Rgba rgb(int r, int g, int b, float a = 1.0f);
Rgba mix(const Rgba& p, const Rgba& q, float t);

// How a filled shape is coloured at a pixel: flat, or a linear / radial blend of two colours.
struct Paint {
    enum class Kind { Flat, Linear, Radial } kind = Kind::Flat;
    Rgba c0{}, c1{};
    Pt p0{}, p1{};  // linear: from p0 (c0) to p1 (c1); radial: centre p0, radius p1.x
    static Paint flat(Rgba c) { return {Kind::Flat, c, c, {}, {}}; }
    static Paint linear(Pt from, Rgba c0, Pt to, Rgba c1) {
        return {Kind::Linear, c0, c1, from, to};
    }
    static Paint radial(Pt centre, float radius, Rgba inner, Rgba outer) {
        return {Kind::Radial, inner, outer, centre, {radius, 0}};
    }
    Rgba at(float x, float y) const;
};

// A set of closed contours (filled with the non-zero winding rule), built in a local frame
// that the painter's current transform maps to pixels.
class Path {
  public:
    void moveTo(Pt p);
    void lineTo(Pt p);
    void cubicTo(Pt c1, Pt c2, Pt end);
    void quadTo(Pt c, Pt end);
    void close();
    void rect(float x, float y, float w, float h);
    void roundedRect(float x, float y, float w, float h, float radius);
    void ellipse(float cx, float cy, float rx, float ry);
    void polygon(const std::vector<Pt>& points);
    // Adds the contours of another path with their direction reversed (cuts holes).
    void addReversed(const Path& other);
    // A rounded frame `thickness` wide whose outer edge is the given rounded rectangle.
    void roundedRing(float x, float y, float w, float h, float radius, float thickness);
    // Thick line along the points (round joins and caps), as fillable contours.
    void strokePolyline(const std::vector<Pt>& points, float width, bool closed = false);
    const std::vector<std::vector<Pt>>& contours() const { return mContours; }
    bool empty() const { return mContours.empty(); }

  private:
    std::vector<std::vector<Pt>> mContours;
    bool mOpen = false;
};

// 2D affine map: x' = a x + c y + e, y' = b x + d y + f.
struct Xform {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Pt apply(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Xform then(const Xform& outer) const;  // this first, then outer
    static Xform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Xform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Xform rotate(float degrees);
};

class Canvas {
  public:
    Canvas(int width, int height);
    // A picture width x height of which only rows [top, top + rows) are kept and painted: a
    // large picture is painted a band at a time, with the very pixels of a whole canvas.
    Canvas(int width, int height, int top, int rows);
    int width() const { return mW; }
    int height() const { return mH; }

    // Local-to-pixel transform applied to every path filled from now on.
    void setTransform(const Xform& t) { mXform = t; }
    const Xform& transform() const { return mXform; }

    void fill(const Path& path, const Paint& paint);
    void fill(const Path& path, Rgba colour) { fill(path, Paint::flat(colour)); }
    // Composites a coverage mask (0..255, row-major) at pixel (x, y), coloured by the paint.
    void fillMask(const std::uint8_t* mask, int maskW, int maskH, int pitch, int x, int y,
                  const Paint& paint);
    // Composites another canvas with its top-left corner at pixel (x, y), scaled by alpha.
    void draw(const Canvas& src, int x, int y, float alpha = 1.0f);
    // Per-pixel colour from a function (for cloth textures); replaces the pixels.
    void shade(const std::function<Rgba(int x, int y)>& fn);

    // This picture turned clockwise about its centre, on a canvas as large as its bounding box.
    Canvas turned(float degrees) const;

    // Straight-alpha RGBA bytes of the kept rows, row-major (R, G, B, A).
    std::vector<std::uint8_t> toRgba8() const;
    // The same pixels packed as 0xAARRGGBB words.
    std::vector<std::uint32_t> toArgb32() const;
    // Rows row0 .. row0 + rows - 1 (of the whole picture, within the kept ones) packed the same
    // way into out (rows * width() words).
    void toArgb32(std::uint32_t* out, int row0, int rows) const;

  private:
    void blend(int x, int y, const Rgba& c, float coverage);
    bool keeps(int y) const { return y >= mTop && y < mTop + mRows; }
    // The kept pixel (x, y) of the whole picture.
    float* at(int x, int y) { return &mPx[(std::size_t(y - mTop) * mW + x) * 4]; }
    const float* at(int x, int y) const { return &mPx[(std::size_t(y - mTop) * mW + x) * 4]; }
    int mW, mH;
    int mTop, mRows;         // the kept rows
    std::vector<float> mPx;  // premultiplied r, g, b, a per pixel
    Xform mXform{};
};

}  // namespace eng::art
